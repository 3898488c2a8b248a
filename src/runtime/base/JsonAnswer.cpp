#include "runtime/base/JsonAnswer.h"

#include <string>

namespace rt {
namespace {

using Json = nlohmann::json;

// Builds the tree as the library does, but gives up at the first level too many.
class BoundedBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit BoundedBuilder(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& k) { return dom_.key(k); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool end_object()
    {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array()
    {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex)
    {
        return dom_.parse_error(position, token, ex);
    }

private:
    bool enter() { return ++depth_ <= kMaxAnswerDepth; }

    Dom dom_;
    std::size_t depth_ = 0;
};

} // namespace

Json parseAnswer(std::string_view text)
{
    Json out;
    BoundedBuilder builder(out);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        return Json(Json::value_t::discarded);
    return out;
}

} // namespace rt
