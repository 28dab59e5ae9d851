/*
 * Makes BombProbe available by type name to the scene JSON that Enemy builds.
 */
#include "player/blast_fixture.h"

namespace rf::test {
RF_REGISTER_BEHAVIOUR(BombProbe)
}  // namespace rf::test
