// {name, args} built from the fuzzer's bytes: a valid call of the seed corpus whose every
// argument, at any depth, may be kept, dropped, or replaced by a value of any JSON type.
#include "fuzz_surface.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int max_depth = 4;
constexpr std::size_t max_string = 300;

// The corpus names each file after its command and holds that command's valid arguments.
std::vector<std::pair<std::string, Json>> load_valid_calls() {
    std::vector<std::pair<std::string, Json>> calls;
    for (const auto& entry : std::filesystem::directory_iterator(SCRIVLET_FUZZ_CORPUS)) {
        std::ifstream in(entry.path());
        calls.emplace_back(entry.path().stem().string(), Json::parse(in));
    }
    std::ranges::sort(calls, {}, &std::pair<std::string, Json>::first);
    return calls;
}

// Text the page could send: JSON strings are always valid UTF-8. Each byte becomes a
// Latin-1 character, and the top eight an emoji, so that some need four bytes.
std::string random_text(FuzzedDataProvider& in) {
    std::string text;
    for (const char byte : in.ConsumeRandomLengthString(max_string)) {
        const auto unit = static_cast<std::uint8_t>(byte);
        if (unit < 0x80) {
            text += byte;
        } else if (unit < 0xf8) {
            text += static_cast<char>(0xc0 | (unit >> 6));
            text += static_cast<char>(0x80 | (unit & 0x3f));
        } else {
            text += "\U0001F600";
        }
    }
    return text;
}

Json random_value(FuzzedDataProvider& in, int depth) {
    switch (in.ConsumeIntegralInRange(0, depth < max_depth ? 7 : 5)) {
    case 0:
        return nullptr;
    case 1:
        return in.ConsumeBool();
    case 2:
        return in.ConsumeIntegral<std::int64_t>();
    case 3:
        return in.ConsumeIntegral<std::uint64_t>();
    case 4:
        return in.ConsumeFloatingPoint<double>();
    case 5:
        return random_text(in);
    case 6: {
        Json array = Json::array();
        for (int count = in.ConsumeIntegralInRange(0, 4); count > 0; --count)
            array.push_back(random_value(in, depth + 1));
        return array;
    }
    default: {
        Json object = Json::object();
        for (int count = in.ConsumeIntegralInRange(0, 4); count > 0; --count)
            object[random_text(in)] = random_value(in, depth + 1);
        return object;
    }
    }
}

Json mutate(FuzzedDataProvider& in, const Json& value, int depth);

// Each member is kept, mutated, dropped or retyped; a new member may join them.
Json mutate_members(FuzzedDataProvider& in, const Json& value, int depth) {
    Json out = value.is_object() ? Json::object() : Json::array();
    for (const auto& [key, member] : value.items()) {
        Json changed;
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            changed = member;
            break;
        case 1:
            changed = mutate(in, member, depth + 1);
            break;
        case 2:
            continue;
        default:
            changed = random_value(in, depth + 1);
        }
        if (out.is_object())
            out[key] = std::move(changed);
        else
            out.push_back(std::move(changed));
    }
    if (in.ConsumeBool()) {
        if (out.is_object())
            out[random_text(in)] = random_value(in, depth + 1);
        else
            out.push_back(random_value(in, depth + 1));
    }
    return out;
}

Json mutate(FuzzedDataProvider& in, const Json& value, int depth) {
    if (depth >= max_depth || in.ConsumeBool())
        return random_value(in, depth);
    if (value.is_structured())
        return mutate_members(in, value, depth);
    if (value.is_string())
        return random_text(in);
    return random_value(in, depth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto valid_calls = load_valid_calls();
    FuzzedDataProvider in(data, size);
    // One past the last command stands for a name the table does not hold.
    const auto index = in.ConsumeIntegralInRange<std::size_t>(0, valid_calls.size());
    if (index == valid_calls.size()) {
        const auto name = random_text(in);
        scrivlet::fuzz::run_call(name, random_value(in, 0));
        return 0;
    }
    const auto& [name, valid_args] = valid_calls[index];
    scrivlet::fuzz::run_call(name, in.ConsumeBool() ? valid_args : mutate(in, valid_args, 0));
    return 0;
}
