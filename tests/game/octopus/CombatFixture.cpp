#include "CombatFixture.h"

namespace octotest {
EF_REGISTER_COMPONENT(FakeThrowable)
EF_REGISTER_COMPONENT(FakeGuard)
EF_REGISTER_COMPONENT(FakeProp)
EF_REGISTER_COMPONENT(FakePrison)
EF_REGISTER_COMPONENT(FakeBone)
}  // namespace octotest
