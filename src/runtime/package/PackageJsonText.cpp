// The JSON text of package.json: syntax, nesting depth, duplicate keys and the order of the
// symbols, in one pass while the tree is built.

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageManifest.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace rt {

namespace {

// Builds the JSON tree while checking what the JSON library would let pass silently: a key twice
// in one object (it would keep one of them) and deep nesting. It also notes the order of the
// symbols in the file, which the tree itself does not keep.
class CheckedBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    CheckedBuilder(Json& out, std::vector<std::string>& symbolOrder) : dom_(out, true), symbolOrder_(symbolOrder) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n)
    {
        enter(true);
        return dom_.start_object(n);
    }
    bool end_object()
    {
        leave();
        return dom_.end_object();
    }
    bool start_array(std::size_t n)
    {
        enter(false);
        return dom_.start_array(n);
    }
    bool end_array()
    {
        leave();
        return dom_.end_array();
    }
    bool key(Json::string_t& k)
    {
        Level& level = levels_[depth_ - 1];
        if (!level.seen(k))
            throw PackageError("has the key " + quoteName(k) + " twice in one object");
        level.lastKey = k;
        if (depth_ == 2 && levels_[0].lastKey == "symbols")
            symbolOrder_.push_back(k);
        return dom_.key(k);
    }
    template <class E>
    bool parse_error(std::size_t position, const std::string& token, const E& e)
    {
        return dom_.parse_error(position, token, e); // throws e
    }

private:
    struct Level {
        bool object = false;
        std::string lastKey;
        std::vector<std::string> few; // most objects have a handful of keys
        std::unordered_set<std::string> many;

        void reset(bool isObject)
        {
            object = isObject;
            lastKey.clear();
            few.clear();
            many.clear();
        }
        bool seen(const std::string& k) // false when k was there already
        {
            if (!many.empty())
                return many.insert(k).second;
            for (const std::string& f : few)
                if (f == k)
                    return false;
            few.push_back(k);
            if (few.size() > 16)
                many.insert(few.begin(), few.end());
            return true;
        }
    };

    void enter(bool object)
    {
        if (depth_ >= static_cast<std::size_t>(PackageLimits::maxJsonDepth))
            throw PackageError("nests deeper than " + std::to_string(PackageLimits::maxJsonDepth) + " levels");
        if (levels_.size() <= depth_)
            levels_.emplace_back();
        levels_[depth_++].reset(object);
    }
    void leave()
    {
        if (depth_ > 0)
            --depth_;
    }

    Dom dom_;
    std::vector<std::string>& symbolOrder_;
    std::vector<Level> levels_;
    std::size_t depth_ = 0;
};

} // namespace

Json parseJsonText(std::string_view text, std::vector<std::string>& symbolOrder)
{
    if (text.size() > PackageLimits::maxJsonBytes)
        throw PackageError("is larger than " + std::to_string(PackageLimits::maxJsonBytes) + " bytes");
    Json doc;
    CheckedBuilder builder(doc, symbolOrder);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag, keep its position and reason.
        auto close = what.find("] ");
        if (close != std::string::npos)
            what = what.substr(close + 2);
        throw PackageError("is not valid JSON: " + what);
    }
    return doc;
}

} // namespace rt
