/*
 * Tests the framed browser message stream. EncodeBrowserMessage writes a kind and its text fields
 * as one frame with a 4-byte little-endian length in front. BrowserMessageReader collects bytes
 * through Feed and hands out whole messages through Next. A frame whose body makes no sense is
 * skipped by its length, but a length that cannot be right marks the reader Broken, after which it
 * reads nothing more.
 */
#include "online/BrowserMessages.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

// Drains every message now complete, stopping when Next returns an empty optional.
std::vector<BrowserMessage> ReadAll(BrowserMessageReader& reader) {
  std::vector<BrowserMessage> messages;
  while (std::optional<BrowserMessage> message = reader.Next()) messages.push_back(*message);
  return messages;
}

// Frames a body by hand in the layout the reader expects, so bodies EncodeBrowserMessage would
// never produce can be tested.
std::string Frame(std::string_view body) {
  const auto size = static_cast<std::uint32_t>(body.size());
  std::string frame{static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(size >> 16),
                    static_cast<char>(size >> 24)};
  return frame + std::string(body);
}

TEST(BrowserMessagesTest, MessagesCrossByteByByteWithTheirFieldsWhole) {
  const std::string binary("a\0\xff\n\x04", 5);
  const std::string stream = EncodeBrowserMessage(BrowserMessageKind::Link, {"http://x/夜", "1"}) +
                             EncodeBrowserMessage(BrowserMessageKind::UserInput) +
                             EncodeBrowserMessage(BrowserMessageKind::Loaded, {"", binary});
  BrowserMessageReader reader;
  std::vector<BrowserMessage> got;
  // Feeding one byte at a time splits every length and field across calls, so the reader must hold
  // partial input until a frame completes.
  for (char byte : stream) {
    reader.Feed(std::string_view(&byte, 1));
    for (BrowserMessage& message : ReadAll(reader)) got.push_back(std::move(message));
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, BrowserMessageKind::Link);
  EXPECT_EQ(got[0].fields, (std::vector<std::string>{"http://x/夜", "1"}));
  EXPECT_EQ(got[1].kind, BrowserMessageKind::UserInput);
  EXPECT_TRUE(got[1].fields.empty());
  EXPECT_EQ(got[1].Field(3), "") << "a field not sent reads empty";
  EXPECT_EQ(got[2].fields, (std::vector<std::string>{"", binary}));
  EXPECT_FALSE(reader.Broken());
}

TEST(BrowserMessagesTest, AFieldTooLongIsCutSoTheMessageStillFits) {
  const std::string huge(kMaxBrowserMessage * 2, 'x');
  const std::string bytes = EncodeBrowserMessage(BrowserMessageKind::Navigate, {huge, "next"});
  // A field twice the limit is cut so the whole frame is exactly the 4-byte length plus
  // kMaxBrowserMessage.
  EXPECT_EQ(bytes.size(), 4 + kMaxBrowserMessage);
  BrowserMessageReader reader;
  reader.Feed(bytes + EncodeBrowserMessage(BrowserMessageKind::Back));
  const std::vector<BrowserMessage> got = ReadAll(reader);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_EQ(got[0].fields.size(), 1u) << "no room left for the second";
  // Worked number: the body holds one kind byte plus a 4-byte length per field. The first field
  // therefore gets kMaxBrowserMessage - 5 bytes, and the second, needing at least 4 more bytes, is
  // dropped.
  EXPECT_EQ(got[0].fields[0].size(), kMaxBrowserMessage - 1 - 4);
  EXPECT_EQ(got[1].kind, BrowserMessageKind::Back);
}

// Messages that make no sense are skipped; the stream goes on after them.
TEST(BrowserMessagesTest, NonsenseMessagesAreSkipped) {
  // A well-formed field: the length 5, then its five bytes.
  const std::string field = std::string("\x05\0\0\0", 4) + "abcde";
  for (const std::string& body : {std::string("\x63", 1),                         // unknown kind
                                  std::string("\x15\x09\0\0\0abc", 8),            // field runs past the end
                                  std::string("\x15\x01\0", 3),                   // length cut short
                                  "\x15" + field + field + field + field + field}) {  // too many fields
    BrowserMessageReader reader;
    // The valid message after each bad one shows the reader resumes at the next frame.
    reader.Feed(Frame(body) + EncodeBrowserMessage(BrowserMessageKind::UserInput));
    const std::vector<BrowserMessage> got = ReadAll(reader);
    ASSERT_EQ(got.size(), 1u) << testing::PrintToString(body);
    EXPECT_EQ(got[0].kind, BrowserMessageKind::UserInput);
    EXPECT_FALSE(reader.Broken());
  }
}

// A length beyond the bound, or none, leaves nothing to read in step: the stream breaks for good.
TEST(BrowserMessagesTest, AnImpossibleLengthBreaksTheStream) {
  for (const std::string& start :
       {std::string("\xff\xff\xff\xff", 4), Frame(std::string(kMaxBrowserMessage + 1, '\x16')), Frame("")}) {
    BrowserMessageReader reader;
    reader.Feed(start);
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Broken());
    // Once the reader is broken, even a valid message fed later is never returned.
    reader.Feed(EncodeBrowserMessage(BrowserMessageKind::UserInput));
    EXPECT_FALSE(reader.Next()) << "nothing after it is read";
  }
}

}  // namespace
}  // namespace tavio
