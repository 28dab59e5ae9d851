// The physics library's profiling timer. Box2D times the phases of every step, and of every island
// it solves, for b2World::GetProfile, reading the system clock twice or more each time; with a crowd
// of bodies that is several percent of a step. The engine never reads that profile, and the shared
// library calls its timer through its symbol table (as it does its heap, see physics_heap.cpp), so
// the definitions here replace it with one that reads no clock: every profile time is 0.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
