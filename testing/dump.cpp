/*
 * Loads a JSON dump from a file and answers lookups over it: top-level windows by text, windows
 * anywhere beneath a given window by text or id, menus by window title, the rows of a tree view,
 * and rectangles. Every lookup returns a pointer into the held JSON or copies values out of it, so
 * a returned pointer is only usable while that Dump lives.
 */
#include "dump.h"

#include <fstream>
#include <stdexcept>

namespace mullion::testing {

// Throws std::runtime_error when the file cannot be opened; malformed JSON makes the parse call
// throw instead.
Dump Dump::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("no dump at " + path.string());
    Dump dump;
    dump.m_json = nlohmann::json::parse(in);
    return dump;
}

const nlohmann::json* Dump::top_level(const std::string& text) const {
    // When several windows share a title, the first one in dump order is returned.
    for (const auto& window : m_json["windows"])
        if (window["text"] == text)
            return &window;
    return nullptr;
}

const nlohmann::json* Dump::child_with_text(const nlohmann::json& window, const std::string& text) {
    // Search is depth-first: a child is tested before its own descendants, and the whole subtree
    // of an earlier sibling before any later sibling, so a matching grandchild under the first
    // child wins over a matching second child.
    for (const auto& child : window["children"]) {
        if (child["text"] == text)
            return &child;
        if (auto found = child_with_text(child, text))
            return found;
    }
    return nullptr;
}

const nlohmann::json* Dump::child_with_id(const nlohmann::json& window, int id) {
    for (const auto& child : window["children"]) {
        if (child["id"] == id)
            return &child;
        if (auto found = child_with_id(child, id))
            return found;
    }
    return nullptr;
}

bool Dump::any_text_contains(const nlohmann::json& window, const std::string& part) {
    // The window's own text counts here too, and a window without "children" is a leaf; "text"
    // must be a string or get throws.
    if (window["text"].get<std::string>().find(part) != std::string::npos)
        return true;
    if (window.contains("children") && window["children"].is_array())
        for (const auto& child : window["children"])
            if (any_text_contains(child, part))
                return true;
    return false;
}

const nlohmann::json* Dump::menu_bar(const std::string& title) const {
    for (const auto& menu : m_json["menus"])
        if (menu["window"] == title)
            return &menu;
    return nullptr;
}

namespace {

// The indent comes from each item's own "level", not from how deep it is nested: level 2 with text
// "Fonts" gives "    Fonts". A missing level counts as 0 and a missing text as empty.
void collect_tree_rows(const nlohmann::json& items, std::vector<std::string>& rows) {
    if (!items.is_array())
        return;
    for (const auto& item : items) {
        rows.push_back(std::string(size_t(2 * item.value("level", 0)), ' ') +
                       item.value("text", std::string()));
        if (item.contains("items"))
            collect_tree_rows(item["items"], rows);
    }
}

} // namespace

std::vector<std::string> Dump::tree_rows(const nlohmann::json& tree) {
    std::vector<std::string> rows;
    if (tree.contains("items"))
        collect_tree_rows(tree["items"], rows);
    return rows;
}

// at() throws when the array has fewer than four elements.
DumpRect Dump::to_rect(const nlohmann::json& value) {
    return {value.at(0).get<int>(), value.at(1).get<int>(), value.at(2).get<int>(),
            value.at(3).get<int>()};
}

} // namespace mullion::testing
