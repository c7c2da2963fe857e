#pragma once
// Movie files through libavformat, libavcodec and libswscale (loaded on first use, av_lib.h): a decoding
// thread turns the video stream into bottom-up 24-bit samples (blue, green, red; rows padded to 4 bytes) that
// the UI thread takes by time. Audio streams are ignored. Also a small writer that encodes frames into an AVI
// file.
#include <cstdint>
#include <vector>

struct PlatformMovie;

// True once any of FFmpeg's libraries is in the process: they are loaded with the first movie opened or
// written, not at start.
bool PlatformMovieLibrariesLoaded();
// True once a movie was opened or written in this process (the libraries were asked for).
bool PlatformMovieLibrariesAsked();

// One decoded picture: rows bottom first, `pitch` = (3 x width + 3) with the two low bits cleared.
struct PlatformMovieSample {
    const uint8_t* data;
    int width;
    int height;
    int pitch;
    double time; // presentation time in seconds
};

// Opens the file, finds its video stream and decodes the first picture, then starts the decoding thread.
// Null on failure (missing file, no video stream, no decoder, nothing decodable); the reason is logged.
PlatformMovie* PlatformMovieOpen(const char* path);
// Stops the thread and frees everything; null is fine.
void PlatformMovieClose(PlatformMovie* movie);
int PlatformMovieWidth(const PlatformMovie* movie);
int PlatformMovieHeight(const PlatformMovie* movie);
// The stop time in seconds: the file's duration, shortened to the end of the last picture once the
// decoder has reached the end of the stream or an error.
double PlatformMovieStopTime(PlatformMovie* movie);
// True once decoding has stopped on an error, or the stream has ended well before the length its
// header gives (a damaged or cut file).
bool PlatformMovieBroken(PlatformMovie* movie);
// Restarts decoding at `seconds` (pictures before it are dropped).
void PlatformMovieSeek(PlatformMovie* movie, double seconds);
// Hands every picture due at `position` (time <= position) to `render`, oldest first, each under the
// movie's lock; waits for the decoder when the next picture is not decoded yet. Returns how many.
using PlatformMovieRender = void (*)(void* context, const PlatformMovieSample& sample);
int PlatformMovieTakeFrames(PlatformMovie* movie, double position, PlatformMovieRender render, void* context);

// Writer: AVI with MPEG-4 part 2 video at a fixed rate, written bit-exact (the same frames give the same
// bytes). Frames are 0xAARRGGBB, rows top first.
struct PlatformMovieWriter;
PlatformMovieWriter* PlatformMovieWriterOpen(int width, int height, int framesPerSecond);
bool PlatformMovieWriterAddFrame(PlatformMovieWriter* writer, const uint32_t* argb);
// Finishes the file into `out` and frees the writer; false on any failure (the writer is freed too).
bool PlatformMovieWriterFinish(PlatformMovieWriter* writer, std::vector<uint8_t>* out);
