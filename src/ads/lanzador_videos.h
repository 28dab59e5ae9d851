#pragma once
// The controls' way to the rewarded-advert controller: one operation per reward place.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class LanzadorVideos : public Behaviour {
 public:
  void VideoObjeto();
  void VideoTele();
  void VideoCama();
  void VideoMuerte();
  static void Describe(TypeBuilder<LanzadorVideos>& t) {
    t.Op("VideoObjeto", &LanzadorVideos::VideoObjeto)
        .Op("VideoTele", &LanzadorVideos::VideoTele)
        .Op("VideoCama", &LanzadorVideos::VideoCama)
        .Op("VideoMuerte", &LanzadorVideos::VideoMuerte);
  }
};

}  // namespace rf
