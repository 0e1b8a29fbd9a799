#pragma once
// One analytics report: an event name and its named values, in the order they were
// added (numbers, texts, booleans).
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace ef {

using AnalyticsValue = std::variant<bool, int64_t, double, std::string>;

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;
    int64_t unixTimeMs = 0;  ///< wall-clock time of the report (filled in by the client)

    /// Adds a named value: bools stay bools, integers become int64, floating numbers
    /// double, anything convertible to text a string.
    template <class T>
    AnalyticsEvent& Add(const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, bool>) parameters.emplace_back(key, AnalyticsValue(std::in_place_type<bool>, value));
        else if constexpr (std::is_integral_v<T>) parameters.emplace_back(key, AnalyticsValue(std::in_place_type<int64_t>, value));
        else if constexpr (std::is_floating_point_v<T>) parameters.emplace_back(key, AnalyticsValue(std::in_place_type<double>, value));
        else parameters.emplace_back(key, AnalyticsValue(std::in_place_type<std::string>, std::string(value)));
        return *this;
    }

    /// {"event": name, "time_ms": ..., "params": {...}} with the parameters in order.
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Not a structured binding: clang will not let the lambda capture one.
        for (const auto& entry : parameters)
            std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
        return {{"event", name}, {"time_ms", unixTimeMs}, {"params", std::move(params)}};
    }
};

}  // namespace ef
