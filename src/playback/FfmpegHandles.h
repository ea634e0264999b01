/*
 * Deleters that adapt FFmpeg's free functions, which take a pointer to the pointer, to
 * std::unique_ptr, plus handle aliases, so that any early return from a function frees what it
 * allocated.
 */
#pragma once
// Owning handles for FFmpeg objects, so every path out of a function frees
// what it allocated.

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/tx.h>
#include <libswresample/swresample.h>
}

namespace tavio::ffmpeg {

struct FormatContextCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextFreer {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
  void operator()(SwrContext* context) const { swr_free(&context); }
};
struct TxFreer {
  void operator()(AVTXContext* context) const { av_tx_uninit(&context); }
};
struct DictionaryFreer {
  void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};
// An AVIOContext we created ourselves: its buffer is ours to free too.
struct IoContextFreer {
  void operator()(AVIOContext* context) const {
    // The buffer is taken from the context rather than kept from allocation, because FFmpeg may
    // replace it with a buffer of its own while reading; the null check keeps an empty handle from
    // being dereferenced.
    if (context) av_freep(&context->buffer);
    // avio_context_free then frees the context itself and nulls only this local copy of the
    // pointer.
    avio_context_free(&context);
  }
};

using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;
using TxPtr = std::unique_ptr<AVTXContext, TxFreer>;
using IoContextPtr = std::unique_ptr<AVIOContext, IoContextFreer>;

}  // namespace tavio::ffmpeg
