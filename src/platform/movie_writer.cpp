/*
 * Builds an AVI file wholly in memory from 32-bit pictures. Opening sets up the muxer, its output
 * callbacks and the encoder, then writes the header. Each added picture is converted to YUV 4:2:0,
 * numbered and passed through Encode, which moves finished packets into the muxer. Finishing
 * drains the encoder, writes the trailer and hands the bytes over. One struct owns every piece,
 * and a frame that fails marks it so that later frames and the finish report failure.
 */
#include "platform/log.h"
#include "platform/movie.h"

#include "platform/av_lib.h"

#include <algorithm>
#include <cstring>

namespace {

// A seekable output in memory, so that the muxer can go back and fill in its headers.
struct MemoryOut {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
};

// Overwrites at the current position and grows the vector only when the write ends past it: with
// 100 bytes held and pos 4, writing 4 bytes replaces bytes 4 to 7 and the size stays 100.
int WriteOut(void* opaque, uint8_t* buf, int size) {
    auto* out = static_cast<MemoryOut*>(opaque);
    size_t end = static_cast<size_t>(out->pos) + static_cast<size_t>(size);
    if (out->bytes.size() < end) out->bytes.resize(end);
    std::memcpy(out->bytes.data() + out->pos, buf, static_cast<size_t>(size));
    out->pos = static_cast<int64_t>(end);
    return size;
}

int64_t SeekOut(void* opaque, int64_t offset, int whence) {
    auto* out = static_cast<MemoryOut*>(opaque);
    int64_t size = static_cast<int64_t>(out->bytes.size());
    // AVSEEK_FORCE is a flag that may be or-ed into whence, so it is masked off first. AVSEEK_SIZE
    // asks for the length and must leave the position alone.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        out->pos = offset;
        break;
    case SEEK_CUR:
        out->pos += offset;
        break;
    case SEEK_END:
        out->pos = size + offset;
        break;
    default:
        return -1;
    }
    if (out->pos < 0) out->pos = 0;
    return out->pos;
}

constexpr int kIoBufferSize = 1 << 16;

} // namespace

struct PlatformMovieWriter {
    // The I/O context keeps this member's address as its opaque pointer, so the writer must not
    // move while `io` exists.
    MemoryOut out;
    AVFormatContext* fmt = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int width = 0;
    int height = 0;
    // Timestamp of the next frame, counted in frames (units of 1/framesPerSecond).
    int64_t next = 0;
    bool failed = false;
};

namespace {

// Also takes a half-built writer, since FFmpeg's free functions accept null; `io` is tested
// because its buffer is reached through it. That buffer needs its own free, as avio_context_free
// leaves it, and is read from `io` because FFmpeg may have replaced the one first allocated.
void FreeWriter(PlatformMovieWriter* w) {
    Av().av_packet_free(&w->packet);
    Av().av_frame_free(&w->frame);
    Av().sws_freeContext(w->sws);
    Av().avcodec_free_context(&w->enc);
    if (w->io) {
        Av().av_freep(&w->io->buffer);
        Av().avio_context_free(&w->io);
    }
    Av().avformat_free_context(w->fmt);
    delete w;
}

// Sends one frame (null flushes) and writes every packet the encoder has ready.
bool Encode(PlatformMovieWriter* w, AVFrame* frame) {
    if (Av().avcodec_send_frame(w->enc, frame) < 0) return false;
    for (;;) {
        int r = Av().avcodec_receive_packet(w->enc, w->packet);
        // Both are normal ends: EAGAIN means the encoder wants another frame, EOF that a flush has
        // given its last packet.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return false;
        // The encoder counts in frames, while the muxer may have chosen another time base when the
        // header was written.
        Av().av_packet_rescale_ts(w->packet, w->enc->time_base, w->stream->time_base);
        w->packet->stream_index = w->stream->index;
        r = Av().av_interleaved_write_frame(w->fmt, w->packet);
        Av().av_packet_unref(w->packet);
        if (r < 0) return false;
    }
}

} // namespace

PlatformMovieWriter* PlatformMovieWriterOpen(int width, int height, int framesPerSecond) {
    // 4:2:0 halves the colour planes both ways, so both sizes must be even; the or catches either
    // being odd, as in 640 x 481.
    if (width <= 0 || height <= 0 || (width | height) & 1 || framesPerSecond <= 0) return nullptr;
    if (!AvLibLoad()) {
        DebugPrintf("movie writer: FFmpeg is not available");
        return nullptr;
    }
    auto* w = new PlatformMovieWriter;
    w->width = width;
    w->height = height;
    const AVCodec* codec = Av().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec || Av().avformat_alloc_output_context2(&w->fmt, nullptr, "avi", nullptr) < 0) {
        DebugPrintf("movie writer: no AVI muxer or MPEG-4 encoder");
        FreeWriter(w);
        return nullptr;
    }
    w->fmt->flags |= AVFMT_FLAG_BITEXACT;
    auto* buffer = static_cast<uint8_t*>(Av().av_malloc(kIoBufferSize));
    w->io = buffer ? Av().avio_alloc_context(buffer, kIoBufferSize, 1, &w->out, nullptr, WriteOut, SeekOut)
                   : nullptr;
    if (!w->io) {
        // No context took the buffer, so FreeWriter could not reach it.
        Av().av_free(buffer);
        FreeWriter(w);
        return nullptr;
    }
    w->fmt->pb = w->io;

    w->enc = Av().avcodec_alloc_context3(codec);
    w->stream = Av().avformat_new_stream(w->fmt, nullptr);
    w->frame = Av().av_frame_alloc();
    w->packet = Av().av_packet_alloc();
    if (!w->enc || !w->stream || !w->frame || !w->packet) {
        FreeWriter(w);
        return nullptr;
    }
    w->enc->width = width;
    w->enc->height = height;
    w->enc->time_base = AVRational{1, framesPerSecond};
    w->enc->framerate = AVRational{framesPerSecond, 1};
    w->enc->pix_fmt = AV_PIX_FMT_YUV420P;
    w->enc->gop_size = framesPerSecond;
    // Without B-frames, packets leave the encoder in display order.
    w->enc->max_b_frames = 0;
    w->enc->thread_count = 1;
    w->enc->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag this asks for a constant quantiser of 3, scaled to FFmpeg's lambda
    // units, instead of a target bit rate.
    w->enc->global_quality = FF_QP2LAMBDA * 3;
    // Has to be set before the encoder is opened, which is when its headers are produced.
    if (w->fmt->oformat->flags & AVFMT_GLOBALHEADER) w->enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (Av().avcodec_open2(w->enc, codec, nullptr) < 0 ||
        Av().avcodec_parameters_from_context(w->stream->codecpar, w->enc) < 0) {
        DebugPrintf("movie writer: cannot open the encoder");
        FreeWriter(w);
        return nullptr;
    }
    w->stream->time_base = w->enc->time_base;
    w->frame->format = AV_PIX_FMT_YUV420P;
    w->frame->width = width;
    w->frame->height = height;
    // 0xAARRGGBB lies in little-endian memory as B, G, R, A, hence BGRA.
    w->sws = Av().sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w->sws || Av().av_frame_get_buffer(w->frame, 0) < 0 ||
        Av().avformat_write_header(w->fmt, nullptr) < 0) {
        DebugPrintf("movie writer: cannot start the file");
        FreeWriter(w);
        return nullptr;
    }
    return w;
}

bool PlatformMovieWriterAddFrame(PlatformMovieWriter* w, const uint32_t* argb) {
    if (!w || !argb || w->failed) return false;
    // The encoder may still hold a reference to the last picture; this gives the frame its own
    // buffer in that case, so the conversion does not overwrite it.
    if (Av().av_frame_make_writable(w->frame) < 0) {
        w->failed = true;
        return false;
    }
    const uint8_t* src[4] = {reinterpret_cast<const uint8_t*>(argb), nullptr, nullptr, nullptr};
    int srcStride[4] = {w->width * 4, 0, 0, 0};
    Av().sws_scale(w->sws, src, srcStride, 0, w->height, w->frame->data, w->frame->linesize);
    w->frame->pts = w->next++;
    if (!Encode(w, w->frame)) w->failed = true;
    return !w->failed;
}

bool PlatformMovieWriterFinish(PlatformMovieWriter* w, std::vector<uint8_t>* out) {
    if (!w) return false;
    // The delayed packets must be written before the trailer; an earlier failure skips both steps.
    bool ok = !w->failed && Encode(w, nullptr) && Av().av_write_trailer(w->fmt) >= 0;
    // Pushes what is still in the I/O buffer into the vector, so it must come before the bytes are
    // moved out.
    Av().avio_flush(w->io);
    if (ok && out) *out = std::move(w->out.bytes);
    FreeWriter(w);
    return ok;
}
