#pragma once
// The return-home controls of the four levels with a story task. Each reads "VariableFase": with the
// task done it writes its level's progress flags and the progress save, otherwise the progress save
// and "VariableFase" 0; then it goes home through the interface controller (GUIS::GestorEscenas(1)).
// A scene binds only its own level's handler, since the handler writes that level's flag.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// One level's flag write: key := value.
struct FlagWrite {
  const char* key;
  int value;
};

/// The shared body of the four handlers. `flags` (in order) is what a done task writes.
void VolverACasa(Engine& engine, int& variableFase, const FlagWrite* flags, int count);

/// Scene 2, the supermarket: "Fase2" := 1.
class VueltaACasaSuper1 : public Behaviour {
 public:
  /// Goes home, recording the supermarket as done when its task is.
  void VolverACasaSuper1();
  int variableFaseLeida() const { return variableFase; }
  static void Describe(TypeBuilder<VueltaACasaSuper1>& t) { t.Op("VolverACasaSuper1", &VueltaACasaSuper1::VolverACasaSuper1); }

 private:
  int variableFase = 0;
};

/// Scene 3, the road: "Fase3" := 1. (Its operation keeps the supermarket's name.)
class VueltaACasaCarretera : public Behaviour {
 public:
  void VolverACasaSuper1();
  static void Describe(TypeBuilder<VueltaACasaCarretera>& t) {
    t.Op("VolverACasaSuper1", &VueltaACasaCarretera::VolverACasaSuper1);
  }

 private:
  int variableFase = 0;
};

/// Scene 4, the housing estate: "Fase4" := 1.
class VueltaCasaUrba : public Behaviour {
 public:
  void VolverACasaSuper1();
  static void Describe(TypeBuilder<VueltaCasaUrba>& t) { t.Op("VolverACasaSuper1", &VueltaCasaUrba::VolverACasaSuper1); }

 private:
  int variableFase = 0;
};

/// Scene 5, the school: "Fase5" := 1, then "Fase2" := 2 (which opens the second supermarket visit).
class VueltaCasaColegio : public Behaviour {
 public:
  void VolverACasaColegio();
  static void Describe(TypeBuilder<VueltaCasaColegio>& t) {
    t.Op("VolverACasaColegio", &VueltaCasaColegio::VolverACasaColegio);
  }

 private:
  int variableFase = 0;
};

}  // namespace rf
