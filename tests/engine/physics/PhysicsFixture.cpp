/*
 * Registers the EventLog component in one source file, outside the shared header.
 */
#include "PhysicsFixture.h"

namespace ef::test {
EF_REGISTER_COMPONENT(EventLog)
}
