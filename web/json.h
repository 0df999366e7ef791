// The page's answers as JSON text: the helpers every binding writes with,
// and the text the exported functions return, which lives until the next
// call.
#ifndef KELVARON_WEB_JSON_H_
#define KELVARON_WEB_JSON_H_

#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KELVARON_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define KELVARON_EXPORT
#endif

namespace kelvaron_web {

// The last JSON answer of an exported function.
extern std::string sJson;

// A JSON string literal of any bytes (a byte that starts no valid UTF-8
// sequence becomes U+FFFD).
void AppendString(std::string *psOut, std::string_view sText);
// A number that reads back as the same double; null for nan and inf.
void AppendNumber(std::string *psOut, double dValue);
// A member's name; a leading comma goes before it, outside the quotes.
void AppendKey(std::string *psOut, const char *pchKey);
void AppendBool(std::string *psOut, bool bValue);
// dValue with nDecimals digits after the point, as printf's %.*f.
std::string sFixed(double dValue, int nDecimals);

}  // namespace kelvaron_web

#endif  // KELVARON_WEB_JSON_H_
