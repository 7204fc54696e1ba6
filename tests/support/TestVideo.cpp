/*
 * Encodes generated frames into an MP4 file through libavcodec and libavformat. Both public
 * writers share one routine that opens the muxer and encoder, paints and encodes the frames in
 * turn, then drains the encoder and writes the trailer. A local holder owns the library objects,
 * so any early return releases them. A failed step logs its reason and gives false; a partly
 * written file stays on disk.
 */
#include "tests/support/TestVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace testing_support {
namespace {

/// Everything one write holds, freed whatever happens.
struct Encoder {
  // The free functions accept null, so this works after a failure at any step. The file is closed
  // before the format context is freed, because the context holds the pointer to it.
  ~Encoder() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (output != nullptr && output->pb != nullptr) avio_closep(&output->pb);
    avformat_free_context(output);
  }

  /// Sends the frame (null: the end) and writes every packet that comes out; false on an error.
  bool Encode(const AVFrame* input) {
    // One frame in does not mean one packet out, so packets are taken until the encoder asks for
    // more input (EAGAIN) or, after the null frame, reports its end (EOF). Both count as success.
    if (avcodec_send_frame(codec, input) < 0) return false;
    while (true) {
      const int result = avcodec_receive_packet(codec, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) return false;
      // The muxer may have picked a finer time base than the encoder's. With a stream base of
      // 1/10240, frame 3 at 10 frames per second moves from tick 3 to tick 3072.
      av_packet_rescale_ts(packet, codec->time_base, output->streams[0]->time_base);
      packet->stream_index = 0;
      // The call takes over the packet's data and leaves the packet blank, so the same one serves
      // the next round.
      if (av_interleaved_write_frame(output, packet) < 0) return false;
    }
  }

  AVFormatContext* output = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
};

/// Fills the YUV 4:2:0 frame with the colour, as BT.601 studio range (the decoder's default) has it.
void Fill(AVFrame& frame, engine::Rgba8 colour) {
  const double r = colour.r / 255.0;
  const double g = colour.g / 255.0;
  const double b = colour.b / 255.0;
  // The added 0.5 makes the cast round to nearest. For (220, 40, 40) the results are y 97, u 101
  // and v 207; white gives 235, 128 and 128.
  const auto y = static_cast<uint8_t>(16.0 + 65.481 * r + 128.553 * g + 24.966 * b + 0.5);
  const auto u = static_cast<uint8_t>(128.0 - 37.797 * r - 74.203 * g + 112.0 * b + 0.5);
  const auto v = static_cast<uint8_t>(128.0 + 112.0 * r - 93.786 * g - 18.214 * b + 0.5);
  // Rows lie linesize bytes apart, which may exceed the width because of padding, so each row is
  // set on its own.
  for (int row = 0; row < frame.height; ++row) std::memset(frame.data[0] + row * frame.linesize[0], y, frame.width);
  // The colour planes have half the width and height. With an odd size the halves round down and
  // leave the last row or column unset, hence the even sizes.
  for (int row = 0; row < frame.height / 2; ++row) {
    std::memset(frame.data[1] + row * frame.linesize[1], u, frame.width / 2);
    std::memset(frame.data[2] + row * frame.linesize[2], v, frame.width / 2);
  }
}

/// Scatters bright and dark speckles over the brightness, shifted each frame, so no block is flat or still.
void AddDetail(AVFrame& frame, int index) {
  // The seed depends only on the frame index, so the same frame gets the same speckles on every
  // run.
  uint32_t noise = 2463534242u + static_cast<uint32_t>(index) * 2654435761u;
  for (int row = 0; row < frame.height; ++row)
    for (int column = 0; column < frame.width; ++column) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      uint8_t& luma = frame.data[0][row * frame.linesize[0] + column];
      // The offset runs from -30 to 30, so a luma of 97 lands between 67 and 127. The remainder is
      // cast to int before 30 is taken off, as unsigned arithmetic would wrap. The clamp keeps the
      // result in studio range.
      luma = static_cast<uint8_t>(std::clamp(static_cast<int>(luma) + static_cast<int>(noise % 61) - 30, 16, 235));
    }
}

bool Fail(const std::filesystem::path& path, const char* step) {
  engine::Log::Error("The test video '" + path.string() + "' could not be written: " + step + '.');
  return false;
}

}  // namespace

engine::Rgba8 TestVideo::ColourOf(int index) {
  static constexpr engine::Rgba8 kColours[] = {
      {220, 40, 40, 255}, {40, 200, 60, 255}, {50, 60, 230, 255}, {230, 220, 50, 255}, {200, 60, 210, 255},
      {40, 210, 220, 255},
  };
  // The colours repeat after the last: with six of them, frame 6 looks like frame 0.
  return kColours[static_cast<size_t>(index) % std::size(kColours)];
}

bool TestVideo::Write(const std::filesystem::path& path, int frames, int width, int height, int framesPerSecond) {
  return Encode(path, frames, width, height, framesPerSecond, false);
}

bool TestVideo::WriteDetailed(const std::filesystem::path& path, int frames, int width, int height,
                              int framesPerSecond) {
  return Encode(path, frames, width, height, framesPerSecond, true);
}

bool TestVideo::Encode(const std::filesystem::path& path, int frames, int width, int height, int framesPerSecond,
                       bool detailed) {
  Encoder encoder;
  const std::string name = path.string();
  // The container is named, not guessed from the extension, so any file name holds an MP4.
  if (avformat_alloc_output_context2(&encoder.output, nullptr, "mp4", name.c_str()) < 0) return Fail(path, "no mp4 muxer");
  const AVCodec* mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (mpeg4 == nullptr) return Fail(path, "no MPEG-4 encoder");
  AVStream* stream = avformat_new_stream(encoder.output, nullptr);
  encoder.codec = avcodec_alloc_context3(mpeg4);
  if (stream == nullptr || encoder.codec == nullptr) return Fail(path, "out of memory");
  AVCodecContext& codec = *encoder.codec;
  codec.width = width;
  codec.height = height;
  codec.pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one frame, which lets the frame index serve directly as the timestamp.
  codec.time_base = AVRational{1, framesPerSecond};
  codec.framerate = AVRational{framesPerSecond, 1};
  codec.gop_size = 4;
  // Without B-frames the packets leave the encoder in display order.
  codec.max_b_frames = 0;
  // A fixed fine quantiser keeps solid colours within a few steps of what was written.
  codec.flags |= AV_CODEC_FLAG_QSCALE;
  codec.global_quality = FF_QP2LAMBDA * 2;
  codec.thread_count = 1;
  // MP4 keeps the codec's setup data in its header, not in the stream. The flag must be set before
  // the encoder opens, and the parameters are copied after it, so that they include that data.
  if ((encoder.output->oformat->flags & AVFMT_GLOBALHEADER) != 0) codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(&codec, mpeg4, nullptr) < 0) return Fail(path, "the encoder did not start");
  if (avcodec_parameters_from_context(stream->codecpar, &codec) < 0) return Fail(path, "no stream parameters");
  stream->time_base = codec.time_base;
  stream->avg_frame_rate = codec.framerate;
  if (avio_open(&encoder.output->pb, name.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(path, "the file did not open");
  if (avformat_write_header(encoder.output, nullptr) < 0) return Fail(path, "no header");

  encoder.frame = av_frame_alloc();
  encoder.packet = av_packet_alloc();
  if (encoder.frame == nullptr || encoder.packet == nullptr) return Fail(path, "out of memory");
  encoder.frame->format = codec.pix_fmt;
  encoder.frame->width = width;
  encoder.frame->height = height;
  if (av_frame_get_buffer(encoder.frame, 0) < 0) return Fail(path, "no frame buffer");
  for (int index = 0; index < frames; ++index) {
    // The encoder may still hold a reference to the previous picture; this gives the frame its own
    // buffer in that case, so painting does not alter it.
    if (av_frame_make_writable(encoder.frame) < 0) return Fail(path, "the frame is not writable");
    Fill(*encoder.frame, ColourOf(index));
    if (detailed) AddDetail(*encoder.frame, index);
    encoder.frame->pts = index;
    if (!encoder.Encode(encoder.frame)) return Fail(path, "a frame did not encode");
  }
  // The null frame flushes packets the encoder still holds, which have to reach the file before
  // the trailer.
  if (!encoder.Encode(nullptr)) return Fail(path, "the encoder did not drain");
  // The MP4 index is completed here; without it players cannot find the frames.
  if (av_write_trailer(encoder.output) < 0) return Fail(path, "no trailer");
  return true;
}

}  // namespace testing_support
