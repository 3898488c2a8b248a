/*
 * Checks values taken from server answers and joins them into request addresses. The two checking
 * functions return an empty optional for a value they refuse, while the builders only concatenate,
 * so an id has to go through courseIdOf before it reaches them.
 */
#include "player/ContentPaths.h"

#include "runtime/net/Http.h"
#include "shell/RecordText.h"

namespace content {

bool isPlainId(const std::string& id)
{
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id) {
        // Neither '/', '.' nor '%' is in the set, so "../x" fails at its first character and an id
        // stays one path segment.
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                           c == '_';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<std::string> courseIdOf(const nlohmann::json& id)
{
    // Null, booleans, fractions, arrays and objects are refused before any conversion to text.
    if (!id.is_string() && !id.is_number_integer() && !id.is_number_unsigned())
        return std::nullopt;
    std::string text = record::jsonToText(id);
    if (!isPlainId(text))
        return std::nullopt;
    return text;
}

std::optional<std::string> packageAddressOf(const nlohmann::json& value)
{
    if (!value.is_string())
        return std::nullopt;
    // get_ref throws on a value of another type, so the string test above has to come first.
    const auto& text = value.get_ref<const std::string&>();
    if (!rt::isWebUrl(text))
        return std::nullopt;
    return text;
}

std::string storyUrl(const std::string& base, const std::string& courseId, int storyType)
{
    return base + STORY_PATH + courseId + "/" + std::to_string(storyType);
}

std::string listUrl(const std::string& base, const std::string& pathWord, const std::string& courseId)
{
    return base + "/api/" + pathWord + "/list/" + courseId;
}

std::string kindUrl(const std::string& base, const std::string& courseId, int kind)
{
    return base + KIND_PATH + courseId + "/" + std::to_string(kind);
}

} // namespace content
