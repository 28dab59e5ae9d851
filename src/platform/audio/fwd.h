#pragma once
// Names of the audio room's types, for headers that only point at them.

namespace rf {

class AudioBackend;
class NullAudio;
struct AudioSystemDef;
class AudioSystem;
class SdlMixerAudio;

}  // namespace rf
