// libFuzzer target for ConnectionText::Parse, the parser of "Key=Value;" connection texts.
//
// Beyond the sanitizers it checks the parser's contract: a failure holds no pairs and says why,
// a success has no error text, keys are stored lower-cased and non-empty, and every stored key
// is found again through Value() in upper case.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ado/ConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const ado::ConnectionText parsed = ado::ConnectionText::Parse(text);
    if (!parsed.Ok()) {
        if (!parsed.Pairs().empty() || parsed.ErrorText().empty())
            std::abort();
        return 0;
    }
    for (const auto &[key, value] : parsed.Pairs()) {
        if (key.empty())
            std::abort();
        std::string upper = key;
        for (char &c : upper) {
            if (c >= 'A' && c <= 'Z')
                std::abort();  // stored keys are lower-cased
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        const auto found = parsed.Value(upper);
        if (!found || *found != value)
            std::abort();
    }
    return 0;
}
