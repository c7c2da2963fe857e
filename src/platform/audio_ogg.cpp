/*
 * Encodes float PCM to an Ogg Vorbis stream in memory, and decodes such streams from memory or
 * from a byte range of an open file. The encoder does its whole job in one call. The decoder gives
 * libvorbisfile read, seek and tell callbacks that confine it to the range, then delivers
 * interleaved stereo floats block by block until it returns 0. A reader belongs to whoever opened
 * it and must be closed, but the descriptor or memory behind it stays the caller's.
 */
#include "platform/audio_ogg.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

bool AudioEncodeVorbis(const float* pcm, size_t frames, int channels, int rate, float quality, int serial,
                       std::vector<uint8_t>& out) {
    out.clear();
    if (!pcm || channels < 1 || channels > 2 || rate <= 0) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    auto append = [&out](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    // Flushed and not merely paged out, because Vorbis requires the audio data to start on a fresh
    // page after the headers.
    while (ogg_stream_flush(&os, &og) != 0)
        append(og);

    const size_t chunk = 1024;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = frames - done < chunk ? frames - done : chunk;
        if (n == 0) {
            // Writing zero samples tells the encoder that the input has ended; it then emits its
            // last blocks, and the page marked end-of-stream stops the loop. With no frames at all
            // this happens on the first round.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = pcm[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Yields a page only when enough data has gathered or the stream ends, so there
                // may be no output for many packets.
                while (ogg_stream_pageout(&os, &og) != 0) {
                    append(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Cleared in reverse order of setup, since the block and the DSP state refer to the objects
    // set up before them.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return !out.empty();
}

struct AudioVorbisReader {
    OggVorbis_File vf;
    int fd = -1;
    const uint8_t* mem = nullptr;
    uint64_t base = 0;
    uint64_t size = 0;
    // Relative to base and never beyond size, which keeps the subtraction in ReadCb from wrapping.
    uint64_t pos = 0;
    int channels = 0;
    int rate = 0;
};

namespace {

size_t ReadCb(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<AudioVorbisReader*>(source);
    if (size == 0) return 0;
    uint64_t want = uint64_t{size} * count;
    // Cuts the request at the end of the range: with size 1000 and pos 900, a request for 200
    // bytes gets 100. Data that follows in the same file is therefore not seen.
    if (want > r->size - r->pos) want = r->size - r->pos;
    if (r->mem) {
        std::memcpy(ptr, r->mem + r->pos, want);
        r->pos += want;
        return want / size;
    }
    size_t got = 0;
    while (got < want) {
        ssize_t n = pread(r->fd, static_cast<uint8_t*>(ptr) + got, want - got,
                          static_cast<off_t>(r->base + r->pos + got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    r->pos += got;
    // The fread convention: whole items are returned, while pos has moved by bytes.
    return got / size;
}

int SeekCb(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<AudioVorbisReader*>(source);
    int64_t to;
    switch (whence) {
    case SEEK_SET:
        to = offset;
        break;
    case SEEK_CUR:
        to = static_cast<int64_t>(r->pos) + offset;
        break;
    case SEEK_END:
        to = static_cast<int64_t>(r->size) + offset;
        break;
    default:
        return -1;
    }
    // A position equal to size is allowed, since seeking to the end is how the library finds the
    // stream's length.
    if (to < 0 || static_cast<uint64_t>(to) > r->size) return -1;
    r->pos = static_cast<uint64_t>(to);
    return 0;
}

long TellCb(void* source) {
    return static_cast<long>(static_cast<AudioVorbisReader*>(source)->pos);
}

// Takes over `r` and deletes it on failure, so callers can return the result directly.
AudioVorbisReader* Open(AudioVorbisReader* r) {
    // With no close callback, ov_clear leaves the descriptor open for its owner.
    ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
    if (ov_open_callbacks(r, &r->vf, nullptr, 0, cb) != 0) {
        delete r;
        return nullptr;
    }
    vorbis_info* vi = ov_info(&r->vf, -1);
    if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < 4000 || vi->rate > 192000) {
        ov_clear(&r->vf);
        delete r;
        return nullptr;
    }
    r->channels = vi->channels;
    r->rate = static_cast<int>(vi->rate);
    return r;
}

} // namespace

AudioVorbisReader* AudioVorbisOpenFile(int fd, uint64_t offset, uint64_t size) {
    if (fd < 0 || size == 0) return nullptr;
    auto* r = new AudioVorbisReader;
    r->fd = fd;
    r->base = offset;
    r->size = size;
    return Open(r);
}

AudioVorbisReader* AudioVorbisOpenMemory(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    auto* r = new AudioVorbisReader;
    r->mem = static_cast<const uint8_t*>(data);
    r->size = size;
    return Open(r);
}

int AudioVorbisChannels(const AudioVorbisReader* reader) {
    return reader ? reader->channels : 0;
}
int AudioVorbisRate(const AudioVorbisReader* reader) {
    return reader ? reader->rate : 0;
}

// Returns the number of frames written, often fewer than maxFrames, or 0 at the end or on an
// error. `out` needs room for two floats per frame, for mono streams as well.
int AudioVorbisRead(AudioVorbisReader* reader, float* out, int maxFrames) {
    if (!reader || maxFrames <= 0) return 0;
    // A hole in the stream reads as OV_HOLE: skip it and go on.
    for (int tries = 0; tries < 8; ++tries) {
        float** pcm = nullptr;
        int bitstream = 0;
        long n = ov_read_float(&reader->vf, &pcm, maxFrames, &bitstream);
        if (n == OV_HOLE) continue;
        if (n <= 0) return 0;
        // A chained stream may change its layout; only the first one's is trusted.
        vorbis_info* vi = ov_info(&reader->vf, -1);
        if (!vi || vi->channels != reader->channels) return 0;
        for (long i = 0; i < n; ++i) {
            // The decoded arrays belong to the library and last only until its next call, so they
            // are copied out here.
            float l = pcm[0][i];
            float r = reader->channels == 2 ? pcm[1][i] : l;
            out[2 * i] = l;
            out[2 * i + 1] = r;
        }
        return static_cast<int>(n);
    }
    return 0;
}

void AudioVorbisClose(AudioVorbisReader* reader) {
    if (!reader) return;
    // Must precede the delete, because the decoder state lives inside the reader.
    ov_clear(&reader->vf);
    delete reader;
}
