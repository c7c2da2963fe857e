/*
 * Plays the video stream of a media file through FFmpeg: opening decodes the first picture, then a
 * thread of the movie's own decodes ahead into a small ring of buffers. The caller takes pictures
 * out by play position, and a seek empties the ring and leaves a request for the thread. One mutex
 * and one condition variable guard the ring, the seek request and the end-of-stream state. Closing
 * stops and joins the thread before anything it uses is freed.
 */
#include "platform/movie.h"
#include "platform/log.h"

#include "platform/av_lib.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// Pictures decoded ahead of the one shown.
constexpr int kQueueSize = 3;
// Stands for a length nobody knows yet; being the largest double, any real end time replaces it in
// PlatformMovieStopTime.
constexpr double kUnknownStop = std::numeric_limits<double>::max();

// One ring slot. The buffer comes from av_malloc at opening, is reused for picture after picture
// and goes back through av_free in FreeMovie.
struct Picture {
    uint8_t* data = nullptr; // pitch x height bytes, rows bottom first
    double time = 0.0;
};

} // namespace

struct PlatformMovie {
    // From here to `flushing`, the fields are filled while opening. Once the thread runs, it alone
    // touches the FFmpeg objects and `flushing`, without the lock; the sizes and times no longer
    // change, so any thread may read them.
    AVFormatContext* fmt = nullptr;
    AVCodecContext* dec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    double startTime = 0.0;
    double frameLength = 0.04;
    double duration = 0.0; // from the file; 0 when unknown
    double declared = 0.0; // length by the frame count of the stream's header; 0 when unknown
    int width = 0;
    int height = 0;
    int pitch = 0;
    bool flushing = false; // end of file seen; draining the decoder

    // Shared with the decoding thread, under `lock`.
    std::mutex lock;
    // Serves both directions: the decoder waits on it for a free slot, a seek or quitting, the
    // taker for a picture or the end. That is why changes are announced with notify_all.
    std::condition_variable changed;
    // A ring: the next free slot is (head + count) % kQueueSize, so head 2 with count 2 gives slot
    // 1. Taking a picture raises head and lowers count, which leaves the free slot where it was
    // while the decoder fills it.
    Picture pictures[kQueueSize];
    int head = 0;          // oldest decoded picture
    int count = 0;         // decoded pictures waiting
    bool finished = false; // the decoder reached the end of the stream or an error
    bool failed = false;   // it stopped on an error (a damaged stream)
    double lastEnd = 0.0;  // end of the last picture decoded
    double endTime = -1.0; // end of the stream, once known
    bool quit = false;
    bool seekPending = false;
    double seekTarget = 0.0;
    unsigned generation = 0; // bumped by every seek
    std::thread thread;
};

namespace {

void LogAv(const char* what, const char* path, int err) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(err, buf, sizeof(buf));
    DebugPrintf("movie %s: %s: %s", path, what, buf);
}

// Decodes the next picture of the video stream into m->frame. 1 got one, 0 end of stream, <0 error.
int DecodeNext(PlatformMovie* m) {
    for (;;) {
        int r = Av().avcodec_receive_frame(m->dec, m->frame);
        if (r == 0) return 1;
        if (r == AVERROR_EOF) return 0;
        if (r != AVERROR(EAGAIN)) return r;
        // Once draining has begun there is nothing more to read, so a decoder still asking for
        // input counts as the end.
        if (m->flushing) return 0;
        r = Av().av_read_frame(m->fmt, m->packet);
        if (r == AVERROR_EOF) {
            m->flushing = true;
            // The null packet tells the decoder that no more input comes; it then hands out the
            // pictures it still holds back before reporting the end.
            Av().avcodec_send_packet(m->dec, nullptr);
            continue;
        }
        if (r < 0) return r;
        // Packets of other streams, such as sound, are dropped; the unref below is needed for
        // those too.
        if (m->packet->stream_index == m->stream) r = Av().avcodec_send_packet(m->dec, m->packet);
        Av().av_packet_unref(m->packet);
        if (r < 0 && r != AVERROR(EAGAIN)) return r;
    }
}

// Seconds from the start of the stream. With a time base of 1/90000 and a start of 1.4, timestamp
// 180000 gives 2.0 - 1.4 = 0.6. A picture without a timestamp is put one frame length after
// `previous`.
double FrameTime(PlatformMovie* m, double previous) {
    int64_t ts = m->frame->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) return previous + m->frameLength;
    return ts * m->timeBase - m->startTime;
}

// Converts m->frame into a bottom-up 24-bit picture.
bool Convert(PlatformMovie* m, uint8_t* out) {
    if (m->frame->width != m->width || m->frame->height != m->height) return false;
    // The context is reused while size and format stay the same and made anew when the pixel
    // format changes.
    m->sws = Av().sws_getCachedContext(m->sws, m->width, m->height,
                                       static_cast<AVPixelFormat>(m->frame->format), m->width, m->height,
                                       AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m->sws) return false;
    // Writing starts at the last row and a negative stride walks upwards, which turns the picture
    // bottom first without a second pass.
    uint8_t* dst[4] = {out + static_cast<size_t>(m->height - 1) * m->pitch, nullptr, nullptr, nullptr};
    int dstStride[4] = {-m->pitch, 0, 0, 0};
    return Av().sws_scale(m->sws, m->frame->data, m->frame->linesize, 0, m->height, dst, dstStride) ==
           m->height;
}

// Adds the start time that FrameTime takes off. The backward flag aims for a key frame at or
// before the target, so earlier pictures may come out first; DecodeLoop drops those.
void Seek(PlatformMovie* m, double seconds) {
    int64_t ts = static_cast<int64_t>((seconds + m->startTime) / m->timeBase);
    Av().av_seek_frame(m->fmt, m->stream, ts, AVSEEK_FLAG_BACKWARD);
    // Discards what the decoder held from the old position and lets it accept packets again after
    // a drain.
    Av().avcodec_flush_buffers(m->dec);
    m->flushing = false;
}

void DecodeLoop(PlatformMovie* m) {
    double previous = -m->frameLength;
    double dropBefore = 0.0;
    for (;;) {
        unsigned generation;
        int slot;
        {
            std::unique_lock<std::mutex> hold(m->lock);
            m->changed.wait(
                hold, [m] { return m->quit || m->seekPending || (!m->finished && m->count < kQueueSize); });
            if (m->quit) return;
            if (m->seekPending) {
                m->seekPending = false;
                Seek(m, m->seekTarget);
                dropBefore = m->seekTarget;
                // A first picture without a timestamp then gets exactly the target time.
                previous = m->seekTarget - m->frameLength;
                m->finished = false;
            }
            generation = m->generation;
            slot = (m->head + m->count) % kQueueSize;
        }
        // The free slot is the decoder's own until it is queued.
        int r = DecodeNext(m);
        double time = r > 0 ? FrameTime(m, previous) : 0.0;
        // A picture that ends by the seek target is decoded but not converted. After a seek to 1.0
        // with 0.04 frames, one at 0.90 is passed over and one at 0.98, still showing at 1.0, is
        // kept.
        bool ok = r > 0 && (time + m->frameLength <= dropBefore || Convert(m, m->pictures[slot].data));
        if (r > 0) Av().av_frame_unref(m->frame);
        std::lock_guard<std::mutex> hold(m->lock);
        // A seek came in while the lock was free: this result belongs to the old position and must
        // neither be queued nor mark the movie finished.
        if (generation != m->generation) continue;
        if (!ok) {
            if (r < 0) DebugPrintf("movie: decoding stopped (%d)", r);
            // Zero is a plain end of stream; a decoding error or a picture that could not be
            // converted counts as a failure.
            m->failed = r != 0;
            m->finished = true;
            m->endTime = m->lastEnd;
            m->changed.notify_all();
            // The thread does not exit at the end: it goes back to waiting, so a later seek can
            // start it again.
            continue;
        }
        previous = time;
        if (time + m->frameLength <= dropBefore) continue;
        m->pictures[slot].time = time;
        m->lastEnd = time + m->frameLength;
        ++m->count;
        m->changed.notify_all();
    }
}

// Also clears up a half-opened movie, as the FFmpeg calls accept null pointers. A running thread
// must have been joined first.
void FreeMovie(PlatformMovie* m) {
    for (Picture& p : m->pictures)
        Av().av_free(p.data);
    Av().av_frame_free(&m->frame);
    Av().av_packet_free(&m->packet);
    Av().sws_freeContext(m->sws);
    Av().avcodec_free_context(&m->dec);
    Av().avformat_close_input(&m->fmt);
    delete m;
}

} // namespace

PlatformMovie* PlatformMovieOpen(const char* path) {
    if (!path) return nullptr;
    if (!AvLibLoad()) {
        DebugPrintf("movie %s: FFmpeg is not available", path);
        return nullptr;
    }
    Av().av_log_set_level(AV_LOG_ERROR);
    auto* m = new PlatformMovie;
    int r = Av().avformat_open_input(&m->fmt, path, nullptr, nullptr);
    if (r < 0) {
        LogAv("cannot open", path, r);
        // A failed avformat_open_input leaves no context behind, so only the object itself is
        // freed.
        delete m;
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    if ((r = Av().avformat_find_stream_info(m->fmt, nullptr)) < 0 ||
        (r = Av().av_find_best_stream(m->fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)) < 0) {
        LogAv("no video stream", path, r);
        FreeMovie(m);
        return nullptr;
    }
    m->stream = r;
    AVStream* st = m->fmt->streams[m->stream];
    m->dec = Av().avcodec_alloc_context3(codec);
    if (!m->dec || Av().avcodec_parameters_to_context(m->dec, st->codecpar) < 0) {
        DebugPrintf("movie %s: no decoder", path);
        FreeMovie(m);
        return nullptr;
    }
    m->dec->thread_count = 1;
    if ((r = Av().avcodec_open2(m->dec, codec, nullptr)) < 0) {
        LogAv("cannot open the decoder", path, r);
        FreeMovie(m);
        return nullptr;
    }
    m->timeBase = av_q2d(st->time_base);
    m->startTime = st->start_time != AV_NOPTS_VALUE ? st->start_time * m->timeBase : 0.0;
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    // The inverse of the frame rate: 25 pictures a second give 0.04. Without a usable rate the
    // default stays.
    if (rate.num > 0 && rate.den > 0) m->frameLength = av_q2d(av_inv_q(rate));
    if (m->fmt->duration != AV_NOPTS_VALUE && m->fmt->duration > 0) {
        m->duration = m->fmt->duration / static_cast<double>(AV_TIME_BASE);
    } else if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        m->duration = st->duration * m->timeBase;
    }
    // A cut file loses its index and its estimated duration with it; the header keeps the count.
    m->declared = st->nb_frames > 0 ? static_cast<double>(st->nb_frames) * m->frameLength : m->duration;
    m->packet = Av().av_packet_alloc();
    m->frame = Av().av_frame_alloc();
    if (!m->packet || !m->frame) {
        FreeMovie(m);
        return nullptr;
    }

    // The first picture proves the file decodable and gives the size.
    r = DecodeNext(m);
    // The limit also bounds memory: at 8192 x 8192 one buffer takes 24576 x 8192 bytes, 192 MiB,
    // and each slot has one.
    if (r <= 0 || m->frame->width <= 0 || m->frame->height <= 0 || m->frame->width > 8192 ||
        m->frame->height > 8192) {
        DebugPrintf("movie %s: no picture could be decoded", path);
        FreeMovie(m);
        return nullptr;
    }
    m->width = m->frame->width;
    m->height = m->frame->height;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and gets 16.
    m->pitch = (3 * m->width + 3) & ~3;
    for (Picture& p : m->pictures) {
        p.data = static_cast<uint8_t*>(Av().av_malloc(static_cast<size_t>(m->pitch) * m->height));
        if (!p.data) {
            FreeMovie(m);
            return nullptr;
        }
    }
    double first = FrameTime(m, -m->frameLength);
    bool ok = Convert(m, m->pictures[0].data);
    Av().av_frame_unref(m->frame);
    if (!ok) {
        DebugPrintf("movie %s: picture format not convertible", path);
        FreeMovie(m);
        return nullptr;
    }
    m->pictures[0].time = first;
    m->lastEnd = first + m->frameLength;
    m->count = 1;
    // Started last, so all the set-up above needs no lock.
    m->thread = std::thread(DecodeLoop, m);
    return m;
}

void PlatformMovieClose(PlatformMovie* movie) {
    if (!movie) return;
    {
        std::lock_guard<std::mutex> hold(movie->lock);
        movie->quit = true;
        movie->changed.notify_all();
    }
    movie->thread.join();
    FreeMovie(movie);
}

int PlatformMovieWidth(const PlatformMovie* movie) {
    return movie ? movie->width : 0;
}
int PlatformMovieHeight(const PlatformMovie* movie) {
    return movie ? movie->height : 0;
}

// The file's stated length, or the end actually reached by decoding if that is earlier; the answer
// can therefore shrink during play.
double PlatformMovieStopTime(PlatformMovie* movie) {
    if (!movie) return 0.0;
    std::lock_guard<std::mutex> hold(movie->lock);
    double stop = movie->duration > 0.0 ? movie->duration : kUnknownStop;
    if (movie->endTime >= 0.0 && movie->endTime < stop) stop = movie->endTime;
    return stop;
}

bool PlatformMovieBroken(PlatformMovie* movie) {
    if (!movie) return false;
    std::lock_guard<std::mutex> hold(movie->lock);
    if (!movie->finished) return false;
    // A stream that ends well before the length its header gives was cut.
    const double slack = std::max(0.5, 2 * movie->frameLength);
    return movie->failed || (movie->declared > 0.0 && movie->endTime + slack < movie->declared);
}

// Returns before the seek is done. Of several quick seeks only the last target counts, and a
// negative one becomes 0. Clearing `finished` makes PlatformMovieTakeFrames wait for the new
// pictures.
void PlatformMovieSeek(PlatformMovie* movie, double seconds) {
    if (!movie) return;
    std::lock_guard<std::mutex> hold(movie->lock);
    movie->seekPending = true;
    movie->seekTarget = seconds < 0.0 ? 0.0 : seconds;
    ++movie->generation;
    movie->count = 0;
    movie->finished = false;
    movie->failed = false;
    movie->changed.notify_all();
}

// Hands over, in order, each picture due by `position`, blocking while the ring is empty and
// decoding goes on. With pictures at 0, 0.04, 0.08 and 0.12, position 0.1 renders three and leaves
// the fourth queued.
int PlatformMovieTakeFrames(PlatformMovie* movie, double position, PlatformMovieRender render,
                            void* context) {
    if (!movie) return 0;
    std::unique_lock<std::mutex> hold(movie->lock);
    int taken = 0;
    for (;;) {
        movie->changed.wait(hold, [movie] { return movie->count > 0 || movie->finished; });
        if (movie->count == 0) break;
        const Picture& p = movie->pictures[movie->head];
        if (p.time > position) break;
        // Runs with the lock held, so `render` must not call functions here that lock the same
        // movie. The buffer is reused later, so its pointer must not be kept.
        if (render) render(context, {p.data, movie->width, movie->height, movie->pitch, p.time});
        movie->head = (movie->head + 1) % kQueueSize;
        --movie->count;
        ++taken;
        movie->changed.notify_all();
    }
    return taken;
}
