/*
 * Passes four scene operations on to the shared VideoTodo, one per reward kind; the controller is
 * looked up at each call, and without one the call does nothing.
 */
#include "ads/lanzador_videos.h"

#include "ads/video_todo.h"

namespace rf {

void LanzadorVideos::VideoObjeto() {
  if (VideoTodo* v = VideoTodo::sharedInstance.get()) v->UserChoseToWatchAdMesaObjeto();
}
void LanzadorVideos::VideoTele() {
  if (VideoTodo* v = VideoTodo::sharedInstance.get()) v->UserChoseToWatchAdTele();
}
void LanzadorVideos::VideoCama() {
  if (VideoTodo* v = VideoTodo::sharedInstance.get()) v->UserChoseToWatchAdCama();
}
void LanzadorVideos::VideoMuerte() {
  if (VideoTodo* v = VideoTodo::sharedInstance.get()) v->UserChoseToWatchAdMuerte();
}

RF_REGISTER_BEHAVIOUR(LanzadorVideos)

}  // namespace rf
