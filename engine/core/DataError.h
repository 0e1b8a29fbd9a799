#pragma once
// Errors in content: scene, prefab and settings files, saves. They carry where the fault
// is (file, object, component, field) so a level designer can mend it without a debugger.
#include <stdexcept>
#include <string>

namespace ef {

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ef
