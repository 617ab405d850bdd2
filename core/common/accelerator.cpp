/*
 * Converts "+"-joined accelerator text into the GTK accelerator form and, from that, into the
 * portal trigger form. to_gtk_accelerator splits and checks the text, maps each modifier through
 * the modifiers table to a slot of modifier_order, and maps the key through key_name.
 * to_portal_trigger reuses that result and rewrites the GTK modifier tags as portal prefixes.
 * Names match without regard to ASCII case, and each failure is a Failure message naming the part
 * at fault.
 */
#include "common/accelerator.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace scrivlet {
namespace {

// Several spellings share one GTK tag, so synonyms such as "Ctrl" and "Control" fill the same slot
// and count as a repeat when both are given.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> modifiers{{
    {"CommandOrControl", "<Control>"},
    {"CmdOrCtrl", "<Control>"},
    {"Control", "<Control>"},
    {"Ctrl", "<Control>"},
    {"Shift", "<Shift>"},
    {"Alt", "<Alt>"},
    {"Option", "<Alt>"},
    {"Super", "<Super>"},
    {"Meta", "<Super>"},
}};

// The order in which GTK forms list modifiers, so that one combination has one form.
constexpr std::array<std::string_view, 4> modifier_order{"<Control>", "<Alt>", "<Shift>",
                                                         "<Super>"};

// A lone punctuation character such as "," is refused unless it is spelled by its name here,
// "Comma".
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> named_keys{{
    {"Space", "space"},    {"Comma", "comma"},
    {"Period", "period"},  {"Enter", "Return"},
    {"Return", "Return"},  {"Tab", "Tab"},
    {"Escape", "Escape"},  {"Backspace", "BackSpace"},
    {"Delete", "Delete"},  {"Up", "Up"},
    {"Down", "Down"},      {"Left", "Left"},
    {"Right", "Right"},    {"Plus", "plus"},
    {"Minus", "minus"},    {"Equal", "equal"},
    {"Slash", "slash"},    {"Semicolon", "semicolon"},
    {"Home", "Home"},      {"End", "End"},
    {"PageUp", "Page_Up"}, {"PageDown", "Page_Down"},
    {"Insert", "Insert"},
}};

// Gives a pointer to the matching entry's second string, which lives in the static table, or
// nullptr on no match; ranges::equal also requires equal lengths, so "Shif" does not match
// "Shift".
template <std::size_t N>
const std::string_view*
lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
       std::string_view name) {
    const auto found = std::ranges::find_if(table, [name](const auto& entry) {
        return std::ranges::equal(entry.first, name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    });
    return found == table.end() ? nullptr : &found->second;
}

Result<std::string> key_name(std::string_view key) {
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    if (const auto* name = lookup(named_keys, key))
        return std::string(*name);
    const bool function_key =
        key.size() >= 2 && key.size() <= 3 && (key[0] == 'F' || key[0] == 'f') &&
        std::ranges::all_of(key.substr(1),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (function_key) {
        // At most two characters follow the letter and all of them are digits, so stoi cannot
        // throw; "F05" gives 5 and becomes "F5", while "F0" and "F25" fall through to the failure.
        const int number = std::stoi(std::string(key.substr(1)));
        if (number >= 1 && number <= 24)
            return "F" + std::to_string(number);
    }
    return Failure{"unknown key \"" + std::string(key) + "\""};
}

} // namespace

Result<std::string> to_gtk_accelerator(std::string_view accelerator) {
    std::vector<std::string_view> parts;
    // Splitting keeps empty pieces: "Ctrl++" yields "Ctrl", "" and "", and empty input yields one
    // empty piece, both refused below; once no '+' remains, substr takes the rest.
    for (std::size_t start = 0;;) {
        const auto plus = accelerator.find('+', start);
        parts.push_back(accelerator.substr(start, plus - start));
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    if (std::ranges::any_of(parts, &std::string_view::empty))
        return Failure{"malformed accelerator \"" + std::string(accelerator) + "\""};

    std::array<bool, modifier_order.size()> held{};
    // Every piece but the last is a modifier and the last is the key, so a bare "v" is accepted;
    // the find below always succeeds because every tag in the modifiers table appears in
    // modifier_order.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto* modifier = lookup(modifiers, parts[i]);
        if (!modifier)
            return Failure{"unknown modifier \"" + std::string(parts[i]) + "\""};
        const auto place = static_cast<std::size_t>(std::ranges::find(modifier_order, *modifier) -
                                                    modifier_order.begin());
        if (held[place])
            return Failure{"modifier \"" + std::string(parts[i]) + "\" given twice"};
        held[place] = true;
    }
    // Emitting by slot rather than by input order gives one form per combination:
    // "Shift+CmdOrCtrl+V" and "ctrl+shift+v" both become "<Control><Shift>v".
    std::string gtk;
    for (std::size_t place = 0; place < held.size(); ++place)
        if (held[place])
            gtk += modifier_order[place];
    auto key = key_name(parts.back());
    if (!key)
        return key.failure();
    return gtk + key.value();
}

Result<std::string> to_portal_trigger(std::string_view accelerator) {
    const auto gtk = to_gtk_accelerator(accelerator);
    if (!gtk)
        return gtk.failure();
    // In the order of modifier_order, which the GTK form follows.
    constexpr std::array<std::string_view, modifier_order.size()> portal_modifiers{
        "CTRL+", "ALT+", "SHIFT+", "LOGO+"};
    // One pass in modifier_order is enough because the GTK form lists its tags in that same order;
    // "<Control><Shift>v" becomes "CTRL+SHIFT+v".
    std::string_view rest = gtk.value();
    std::string trigger;
    for (std::size_t place = 0; place < modifier_order.size(); ++place)
        if (rest.starts_with(modifier_order[place])) {
            trigger += portal_modifiers[place];
            rest.remove_prefix(modifier_order[place].size());
        }
    return trigger + std::string(rest);
}

} // namespace scrivlet
