// The queue between a stream's decoder and the output: once full, the decoder
// rests until half the queue has played, and nothing the output or a seek
// needs waits on that rest.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "playback/StreamFeed.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kCapacity = 1000;
constexpr std::size_t kChunkFrames = 100;

DecodedChunk Chunk(std::int64_t start) {
  DecodedChunk chunk;
  chunk.samples.assign(kChunkFrames * 2, 0.25f);
  chunk.sourceStart = start;
  chunk.sourceEnd = start + static_cast<std::int64_t>(kChunkFrames);
  return chunk;
}

// Fills the feed to its capacity the way the decoder thread does.
void Fill(StreamFeed& feed) {
  for (std::int64_t start = 0; start < static_cast<std::int64_t>(kCapacity); start += kChunkFrames) {
    const StreamFeed::Work work = feed.WaitForWork();
    feed.Push(work.generation, Chunk(start));
  }
}

std::size_t PullFrames(StreamFeed& feed, std::size_t frames) {
  std::vector<float> out(frames * 2);
  return feed.Pull(out, 0ms).frames;
}

bool DecoderWakesWithin(StreamFeed& feed, std::chrono::milliseconds wait) {
  auto waiting = std::async(std::launch::async, [&] { return feed.WaitForWork(); });
  const bool woke = waiting.wait_for(wait) == std::future_status::ready;
  if (!woke) feed.RequestQuit();  // lets the waiter go
  return woke;
}

TEST(StreamFeed, AFullQueueWakesTheDecoderOnlyOnceHalfHasPlayed) {
  StreamFeed feed(kCapacity);
  Fill(feed);
  ASSERT_EQ(PullFrames(feed, kCapacity / 2 - 1), kCapacity / 2 - 1);
  EXPECT_FALSE(DecoderWakesWithin(feed, 50ms));

  StreamFeed drained(kCapacity);
  Fill(drained);
  ASSERT_EQ(PullFrames(drained, kCapacity / 2), kCapacity / 2);
  EXPECT_TRUE(DecoderWakesWithin(drained, 2s));
}

TEST(StreamFeed, ASeekWakesARestingDecoderAtOnce) {
  StreamFeed feed(kCapacity);
  Fill(feed);
  const std::uint64_t generation = feed.RequestSeek(12345);
  const StreamFeed::Work work = feed.WaitForWork();
  EXPECT_EQ(work.generation, generation);
  EXPECT_EQ(work.seekTo, 12345);
  // The seek emptied the queue: the decoder is wanted until it is full again.
  feed.Push(work.generation, Chunk(12345));
  EXPECT_TRUE(DecoderWakesWithin(feed, 2s));
}

}  // namespace
}  // namespace tavio
