#pragma once
// Movie playback into a texture drawn as one full-screen quad.
#include "platform/movie.h"

#include <cstdint>

struct D3DDevice;
struct GfxTexture;

// Results in the HRESULT style.
// Movie numbers.
constexpr int MOVIE_ENDING = 0;
constexpr int MOVIE_EVENT = 1;
constexpr int MOVIE_OPENING = 2;

constexpr int MOVIE_OK = 0;
constexpr int MOVIE_FAIL = -1;
constexpr int MOVIE_E_POINTER = -2;
constexpr int MOVIE_E_INVALIDARG = -3;
constexpr int MOVIE_E_UNEXPECTED = -4;
constexpr int MOVIE_E_TYPE_NOT_ACCEPTED = static_cast<int>(0x8004022Au);

// Event code of a movie that played to its end.
constexpr long MOVIE_EC_COMPLETE = 1;

// Video format offered to the renderer.
struct MovieMediaType {
    bool videoInfo; // the format block is a video-info header
    bool video;     // major type is video
    bool rgb24;     // subtype is 24-bit RGB
    int width;
    int height; // negative for a top-down source
};

// Copies each 24-bit picture into its own 32-bit texture of the video's size.
class TextureRenderer {
  public:
    explicit TextureRenderer(int* result);
    ~TextureRenderer();
    TextureRenderer(const TextureRenderer&) = delete;
    TextureRenderer& operator=(const TextureRenderer&) = delete;

    int CheckMediaType(const MovieMediaType* type);
    int SetMediaType(const MovieMediaType* type);
    int DoRenderSample(const PlatformMovieSample* sample);
    GfxTexture* GetTexture() const { return m_pTexture; }
    void GetVideoSize(int* width, int* height, int* pitch) const;

  private:
    GfxTexture* m_pTexture = nullptr;
    int m_TextureFormat = 0;
    bool m_bUseDynamicTextures = false;
    int m_lVidWidth = 0;
    int m_lVidHeight = 0;
    int m_lVidPitch = 0;
};

class MoviePlayer {
  public:
    MoviePlayer();
    MoviePlayer(D3DDevice* device, const char* file, bool withAudio, bool run);
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    int OpenGraph(D3DDevice* device, const char* file, bool withAudio);
    int Open(D3DDevice* device, const char* file, bool withAudio, bool loop, bool run);
    // The movie texture brought up to the current position (rewound first when looping at the end).
    GfxTexture* GetTexture();
    bool IsEnd();
    // True once the movie has shown itself damaged or cut (decoding failed or ended early).
    bool IsBroken();
    void HandleEvents();
    void Close();
    void CloseCopy();
    int Run();
    int Stop();
    int SetPosition(double seconds);
    double GetPosition();
    double GetStopTime();
    // Takes one pending event; MOVIE_OK with its code, else MOVIE_FAIL.
    int GetEvent(long* code, long* param1, long* param2, int timeoutMs);
    bool GetLoop() const { return m_bLoop != 0; }

  private:
    GfxTexture* m_pTexture = nullptr;
    TextureRenderer* m_pRenderer = nullptr;
    PlatformMovie* m_pSource = nullptr;
    int m_lVidWidth = 0;
    int m_lVidHeight = 0;
    int m_lVidPitch = 0;
    float m_fu = 1.0f;
    float m_fv = 1.0f;
    uint8_t m_bLoop = 0;
    bool m_bRunning = false;
    bool m_bCompleteSent = false;
    double m_StartPos = 0.0;   // position when last run or set
    uint32_t m_RunStartMs = 0; // clock when last run
};

class MovieQuad {
  public:
    MovieQuad() = default;
    ~MovieQuad();
    MovieQuad(const MovieQuad&) = delete;
    MovieQuad& operator=(const MovieQuad&) = delete;

    // Starts movie `movieNo` (0 the ending, 1 the event movie, any other number the opening); 0 on
    // success, a failure code when there is no device or the movie cannot be opened.
    int StartMovie(D3DDevice* device, int movieNo);
    int DrawMovie(D3DDevice* device);
    void Release();

  private:
    struct QuadVertex {
        float x, y, z;
        uint32_t diffuse;
        float u, v;
    };
    QuadVertex* m_pVB = nullptr;
    GfxTexture* m_pTexture = nullptr;
};

extern MoviePlayer g_MoviePlayer;
extern MovieQuad g_MovieQuad;
extern int g_MovieNo;
extern int g_MoviePlaying; // 1 while a movie plays, else -1
extern int g_bMovieGoOn;   // 1 while the movie may go on; the skip key clears it

// File of a movie number.
const char* MovieFileName(int movieNo);
// Writes the text to the debugger output unchanged.
void MovieTrace(const char* text);
