#pragma once
// What a player sees, checked on every frame of a headless run from the frame's draw records (and the
// text canvas the frame lays over them):
//   blank    the picture is not black, or one colour, for longer than the longest fade allows;
//   units    in map play the controlled unit and every live unit of my team in the view are drawn;
//   text     a talk window, question or notice drawn shows its text;
//   pictures nothing is drawn with a picture that failed to load;
//   rows     the highlight of an open question lies on one of its rows.
// The eye keeps the current frame's records and counters, nothing else from earlier frames.
#include <cstdint>
#include <string>

#include "support/render_recorder.h"

class PlayerEye : public RecordingDevice {
  public:
    enum Check : unsigned {
        EYE_BLANK = 1,
        EYE_UNITS = 2,
        EYE_TEXT = 4,
        EYE_PICTURES = 8,
        EYE_ROWS = 16,
        EYE_ALL = 31,
    };
    // The checks a run makes: VELMORA_PLAYER_EYE names them ("blank,units,text,pictures,rows", "all" or
    // "none"); without it, kDefaultChecks.
    static unsigned ChecksFromEnv();
    static const char* Name(unsigned check);

    PlayerEye();
    // Draws go to the eye from now on (in place of the renderer).
    void Watch();
    // Checks the frame drawn since the last Begin(); the check that failed (0 none). Detail() says why.
    unsigned CheckFrame(unsigned checks);
    // Forgets the frame's records before the next frame is drawn.
    void Begin();
    const std::string& Detail() const { return detail_; }
    // The frame's records laid on a picture of the back buffer's size, written as PNG.
    bool WriteCapture(const std::string& path) const;

    // Blank time: the running stretch and the longest seen, in clock milliseconds.
    int64_t LongestBlankMs() const { return longestBlankMs_; }
    int64_t FramesChecked() const { return frames_; }

  private:
    std::string detail_;
    int64_t blankMs_ = 0;
    int64_t longestBlankMs_ = 0;
    int64_t frames_ = 0;
    uint32_t lastMs_ = 0;
    int canvas_ = -1; // index of the text canvas quad of the frame, -1 none
    const uint32_t* canvasTexels_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;

    bool Blank();
    bool UnitsDrawn();
    bool TextShown();
    bool PicturesLoaded();
    bool RowsReachable();
    // Whether the canvas under the screen rectangle (pixels) holds more than one texel value.
    bool CanvasHasText(float x0, float y0, float x1, float y1) const;
    bool CanvasShowsAnything(uint32_t rgb) const;
    void Fail(const char* fmt, ...);
};

// The checks a run makes by default: all but those whose faults are not mended on this branch.
extern const unsigned kChecksAwaitingMends;
extern const unsigned kDefaultChecks;
