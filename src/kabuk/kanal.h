#pragma once
// The page channel: what a page sends, what the core sends back. Spelled below for the GTK back end; the browser
// host carries the same messages over HTTP and reads them with the same decoder (`coz`).
//
// Before any script of a page runs, the shell injects (top frame, at document start):
//
//     window.__TALBR_KABUK__ = {tur: "webkit", pencere: "<window label>", anahtar: "<the window's key>"};
//
// The key is random, one per window, and reaches the top frame only: a message must carry it to count, so frames
// inside the page (which the shell lets load only the program's own pages anyway) cannot speak for it.
//
// The page side adds its own functions to that object (it must keep `tur`, `pencere` and `anahtar`):
//
//   yanit(id, ok, value)   answer to a command; `id` as the page sent it, `ok` a boolean, `value` the parsed JSON
//                          result when ok, else the error text (a string)
//   olay(name, payload)    an event pushed by the core; `payload` is parsed JSON (null when the core sent none)
//   kapatma_istegi()       the window was asked to close (frame button, or a close request). Return true, at
//                          once and not as a promise, to take the close over: the page then runs its listeners
//                          and destroys the window itself (plugin:window|destroy) unless one cancels. Any other
//                          return, a missing function or a page that cannot answer: the window is destroyed.
//
// A command goes out as one string:
//
//     window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({id, cmd, args, anahtar}))
//
//   id     a number or a string, unique among the page's pending calls; echoed in the answer
//   cmd    the command name, a non-empty string ("ws_calistir", "plugin:window|show", ...)
//   args   an object, or absent / null for no arguments (the core then sees {})
//          raw bytes: a member "__ham" holding standard base64 (RFC 4648, padded) becomes the call's byte
//          payload; the other members stay the arguments
//
// An argument nested deeper than `DERINLIK_SINIRI` levels is refused with the router's invalid-args text before
// anything runs (copying or writing out such a value would recurse that deep).
//
// Every valid message gets exactly one answer, in completion order (not in sending order). A message that is not
// valid is answered with ok = false and a text starting "invalid message from the page:" when its id could be
// read, and dropped otherwise. Answers go to the calling webview only, and not to a document loaded after the
// call was made.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kabuk::kanal {

inline constexpr std::size_t DERINLIK_SINIRI = 512;

struct GelenMesaj {
  nlohmann::json id;  // null when the message had no usable id
  std::string komut;
  std::shared_ptr<const nlohmann::json> argumanlar;  // always an object
  std::optional<std::string> ham;
  std::optional<std::string> hata;  // set when the message is not valid
  std::optional<std::string> anahtar;  // the window key the message carried
};

GelenMesaj coz(std::string_view metin);

// The injected marker script for a window.
std::string isaret_betigi(std::string_view etiket, std::string_view anahtar);

// Bodies for webkit_web_view_call_async_javascript_function; their arguments are named in the comments.
extern const char* const YANIT_GOVDESI;    // i: id as JSON text, o: "1" or "0", p: result JSON or error text
extern const char* const OLAY_GOVDESI;     // n: event name, p: payload JSON text, g: sender label (may be empty)
extern const char* const KAPATMA_GOVDESI;  // none; returns true when the page takes the close over
extern const char* const DUZENLEME_GOVDESI;  // k: "undo" or "redo"; returns true when the page did the edit

}  // namespace kabuk::kanal
