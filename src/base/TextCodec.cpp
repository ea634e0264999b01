#include "base/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <utility>

#include "base/Gb18030Tables.h"

namespace tavio {
namespace {

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One iconv descriptor per direction and thread: opening one costs more than
// converting a short tag field, and a descriptor must not be shared between threads.
struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

iconv_t Descriptor(IconvHandle& slot, const char* to, const char* from) {
  if (!slot) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
    slot.reset(cd);
  }
  iconv(static_cast<iconv_t>(slot.get()), nullptr, nullptr, nullptr, nullptr);  // reset shift state
  return static_cast<iconv_t>(slot.get());
}

// How many bytes at the start of rest one "?" stands for: an unconvertible
// character whole, or a broken sequence up to its first byte that cannot
// continue it, so the text after it survives.
std::size_t InvalidSequenceLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest.front());
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  std::size_t n = 1;
  while (n < length && n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

enum class OnInvalid { Fail, Substitute };

// glibc's iconv converts all the input it is given to an inner form before it
// finds where the first invalid character is, so each call costs the length of
// the rest of the input. Fed in windows of this size, a text full of invalid
// characters converts in linear time.
constexpr std::size_t kConvertWindow = 128;

// Converts UTF-8 or GB18030 with iconv in time linear in the input. On an
// invalid or unconvertible sequence, returns nothing when failing, else writes
// "?" for the whole UTF-8 sequence and goes on.
std::optional<std::string> Convert(iconv_t cd, std::string_view input, OnInvalid onInvalid) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(input.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::size_t written = 0;
  while (inLeft > 0) {
    const std::size_t window = std::min(inLeft, kConvertWindow);
    std::size_t windowLeft = window;
    char* outPtr = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t rc = iconv(cd, &in, &windowLeft, &outPtr, &outLeft);
    const int error = errno;
    inLeft -= window - windowLeft;
    written = out.size() - outLeft;
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A sequence cut by the end of the window, not of the input, starts the next window.
    if (error == EINVAL && inLeft > windowLeft) continue;
    // EILSEQ, or EINVAL for a sequence cut by the end of the input
    if (onInvalid == OnInvalid::Fail) return std::nullopt;
    if (written == out.size()) out.resize(out.size() * 2);
    out[written++] = '?';
    const std::size_t skipped = InvalidSequenceLength(std::string_view(in, inLeft));
    in += skipped;
    inLeft -= skipped;
  }
  out.resize(written);
  return out;
}

// From this size on a text converts through the lookup tables (Gb18030Tables),
// whose filling costs a few milliseconds once.
constexpr std::size_t kTableWorthBytes = std::size_t{16} << 10;

unsigned char ByteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The code point of the well-formed two- or three-byte UTF-8 sequence at
// text[i] and its length; length 0 for anything else.
std::pair<char32_t, std::size_t> BmpSequenceAt(std::string_view text, std::size_t i) {
  const std::size_t n = text.size();
  const unsigned char lead = ByteAt(text, i);
  const auto continues = [&](std::size_t k) { return k < n && (ByteAt(text, k) & 0xC0) == 0x80; };
  if (lead >= 0xC2 && lead <= 0xDF && continues(i + 1)) {
    return {char32_t(lead & 0x1F) << 6 | (ByteAt(text, i + 1) & 0x3F), 2};
  }
  if (lead >= 0xE0 && lead <= 0xEF && continues(i + 1) && continues(i + 2)) {
    const unsigned char second = ByteAt(text, i + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return {0, 0};  // overlong, surrogate
    return {char32_t(lead & 0x0F) << 12 | char32_t(second & 0x3F) << 6 | (ByteAt(text, i + 2) & 0x3F), 3};
  }
  return {0, 0};
}

// Utf8ToGb18030 for a long text: ASCII as it is, BMP characters through the
// table, and the rest of any run of non-ASCII bytes holding something else
// through iconv; no character crosses an ASCII byte, so the result is iconv's.
std::string EncodeByTable(iconv_t cd, std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t i = 0; i < utf8.size();) {
    if (ByteAt(utf8, i) < 0x80) {
      out.push_back(utf8[i++]);
      continue;
    }
    const auto [codePoint, length] = BmpSequenceAt(utf8, i);
    if (const std::uint32_t packed = length ? gb18030::EncodeBmp(codePoint) : 0) {
      if (packed > 0xFFFF) {
        out.push_back(static_cast<char>(packed >> 24));
        out.push_back(static_cast<char>(packed >> 16));
      }
      out.push_back(static_cast<char>(packed >> 8));
      out.push_back(static_cast<char>(packed));
      i += length;
      continue;
    }
    std::size_t runEnd = i;
    while (runEnd < utf8.size() && ByteAt(utf8, runEnd) >= 0x80) ++runEnd;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::optional<std::string> run = Convert(cd, utf8.substr(i, runEnd - i), OnInvalid::Substitute);
    if (!run) return {};
    out += *run;
    i = runEnd;
  }
  return out;
}

// Gb18030ToUtf8 for a long text: ASCII as it is, two-byte codes through the
// table, and any other character (a four-byte code, or bytes that may be
// invalid) through iconv on its own; GB18030 carries no state from one
// character to the next, so the result is iconv's.
std::optional<std::string> DecodeByTable(iconv_t cd, std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = ByteAt(bytes, i);
    if (lead < 0x80) {
      out.push_back(bytes[i++]);
      continue;
    }
    if (const char32_t codePoint = i + 1 < n ? gb18030::DecodeTwoByte(lead, ByteAt(bytes, i + 1)) : 0) {
      AppendUtf8(out, codePoint);
      i += 2;
      continue;
    }
    std::size_t length = 1;
    if (lead >= 0x81 && lead <= 0xFE) {
      length = i + 1 < n && ByteAt(bytes, i + 1) >= 0x30 && ByteAt(bytes, i + 1) <= 0x39 ? 4 : 2;
    }
    length = std::min(length, n - i);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::optional<std::string> character = Convert(cd, bytes.substr(i, length), OnInvalid::Fail);
    if (!character) return std::nullopt;
    out += *character;
    i += length;
  }
  return out;
}

}  // namespace

std::optional<std::string> Gb18030ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  thread_local IconvHandle handle;
  const iconv_t cd = Descriptor(handle, "UTF-8", "GB18030");
  if (bytes.size() >= kTableWorthBytes && cd != reinterpret_cast<iconv_t>(-1)) return DecodeByTable(cd, bytes);
  return Convert(cd, bytes, OnInvalid::Fail);
}

std::string LocalTextToUtf8(std::string_view bytes) {
  if (auto text = Gb18030ToUtf8(bytes)) return *std::move(text);
  return Latin1ToUtf8(bytes);
}

std::string Utf8ToGb18030(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local IconvHandle handle;
  const iconv_t cd = Descriptor(handle, "GB18030", "UTF-8");
  if (utf8.size() >= kTableWorthBytes && cd != reinterpret_cast<iconv_t>(-1)) return EncodeByTable(cd, utf8);
  return Convert(cd, utf8, OnInvalid::Substitute).value_or(std::string());
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16ToUtf8(Bytes bytes, Utf16Order order) {
  ByteReader reader(bytes);
  auto next = [&] { return order == Utf16Order::LittleEndian ? reader.readU16LE() : reader.readU16BE(); };
  std::string out;
  out.reserve(bytes.size());
  while (reader.remaining() >= 2) {
    char32_t unit = next();
    if (unit >= 0xD800 && unit <= 0xDBFF && reader.remaining() >= 2) {
      std::size_t mark = reader.position();
      char32_t low = next();
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
      reader.seek(mark);
    }
    AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  auto cont = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char c = at(i);
    if (c < 0x80) {
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!cont(i + 1)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(i + 1) || !cont(i + 2)) return false;
      unsigned char c1 = at(i + 1);
      if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return false;  // overlong, surrogate
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
      unsigned char c1 = at(i + 1);
      if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return false;  // overlong, > U+10FFFF
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

}  // namespace tavio
