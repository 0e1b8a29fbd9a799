// Headers nearly every source file reads, parsed once per target instead of once per
// file: the JSON library alone is a third of an average file's compile time.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>
