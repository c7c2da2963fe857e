/*
 * A single macro list names the FFmpeg functions in use, each beside the library that holds it.
 * AvLib expands that list into a table of pointers whose types come from the FFmpeg headers.
 * AvLibLoad hands the table out, or null, and code that has already seen it succeed reaches the
 * functions through Av(). The headers are therefore needed to compile, while calls made through
 * the table leave the linker nothing to resolve against the libraries.
 */
#pragma once
// FFmpeg for the movie code, loaded on first use: libavformat, libavcodec, libavutil and libswscale
// (with the hundred libraries they pull in) are opened by their sonames only when a movie is first
// opened or written, so a start that plays none never loads them.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// The functions the movie code calls; the header's inline helpers (av_q2d, av_inv_q) need none.
#define VELMORA_AV_FUNCTIONS(X)                                                                              \
    X(avutil, av_free)                                                                                       \
    X(avutil, av_freep)                                                                                      \
    X(avutil, av_malloc)                                                                                     \
    X(avutil, av_strerror)                                                                                   \
    X(avutil, av_log_set_level)                                                                              \
    X(avutil, av_frame_alloc)                                                                                \
    X(avutil, av_frame_free)                                                                                 \
    X(avutil, av_frame_unref)                                                                                \
    X(avutil, av_frame_get_buffer)                                                                           \
    X(avutil, av_frame_make_writable)                                                                        \
    X(swscale, sws_getContext)                                                                               \
    X(swscale, sws_getCachedContext)                                                                         \
    X(swscale, sws_freeContext)                                                                              \
    X(swscale, sws_scale)                                                                                    \
    X(avcodec, av_packet_alloc)                                                                              \
    X(avcodec, av_packet_free)                                                                               \
    X(avcodec, av_packet_unref)                                                                              \
    X(avcodec, av_packet_rescale_ts)                                                                         \
    X(avcodec, avcodec_alloc_context3)                                                                       \
    X(avcodec, avcodec_free_context)                                                                         \
    X(avcodec, avcodec_find_encoder)                                                                         \
    X(avcodec, avcodec_open2)                                                                                \
    X(avcodec, avcodec_flush_buffers)                                                                        \
    X(avcodec, avcodec_parameters_to_context)                                                                \
    X(avcodec, avcodec_parameters_from_context)                                                              \
    X(avcodec, avcodec_send_packet)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                        \
    X(avcodec, avcodec_send_frame)                                                                           \
    X(avcodec, avcodec_receive_packet)                                                                       \
    X(avformat, avformat_open_input)                                                                         \
    X(avformat, avformat_close_input)                                                                        \
    X(avformat, avformat_find_stream_info)                                                                   \
    X(avformat, av_find_best_stream)                                                                         \
    X(avformat, av_read_frame)                                                                               \
    X(avformat, av_seek_frame)                                                                               \
    X(avformat, avformat_alloc_output_context2)                                                              \
    X(avformat, avformat_free_context)                                                                       \
    X(avformat, avformat_new_stream)                                                                         \
    X(avformat, avformat_write_header)                                                                       \
    X(avformat, av_interleaved_write_frame)                                                                  \
    X(avformat, av_write_trailer)                                                                            \
    X(avformat, avio_alloc_context)                                                                          \
    X(avformat, avio_context_free)                                                                           \
    X(avformat, avio_flush)

// One function pointer per list entry, in list order. Members carry the plain FFmpeg names, so a
// call reads like the direct one with the table in front: Av().av_frame_alloc(). They start out
// null, so an entry that has not been filled in can be told from one that has.
struct AvLib {
// The operand of decltype is not evaluated, so naming the function here takes its type and creates
// no reference for the linker. The leading :: keeps the name on the global FFmpeg function, since
// the member being declared is called the same. For example X(avutil, av_malloc) becomes a null
// member av_malloc that takes a size_t and returns void*. The lib argument plays no part in this
// expansion.
#define VELMORA_AV_POINTER(lib, name) decltype(&::name) name = nullptr;
    // A function added to the list gets its pointer here without a second edit, and a name the
    // included headers do not declare stops the build. The helper macro is dropped right after
    // use, while the list itself stays defined so that it can be expanded again with another X,
    // one that uses the library column.
    VELMORA_AV_FUNCTIONS(VELMORA_AV_POINTER)
#undef VELMORA_AV_POINTER
};

// The loaded functions, or null when a library or a function is missing (logged once; later calls
// return null at once). Safe from any thread.
const AvLib* AvLibLoad();
// The loaded functions, for code that runs only once AvLibLoad has returned them (an open movie or
// writer).
inline const AvLib& Av() {
    // The result is dereferenced without a test, so a caller must already have had a non-null
    // table from AvLibLoad; calling this after a failed load is undefined behaviour. The reference
    // points at the table AvLibLoad returned, and nothing is copied.
    return *AvLibLoad();
}
