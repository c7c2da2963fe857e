#pragma once
// For src/platform only: the SDL objects behind the window and the display.
#include <SDL2/SDL.h>

SDL_Window* PlatformWindow();     // null headless
SDL_Renderer* PlatformRenderer(); // null before DisplayCreate
// The back buffer the game draws into.
SDL_Texture* PlatformBackBuffer();
// The test seam's frames that are not painted.
bool DisplayPixelsDiscarded();
// True once the display reported an error (the window destroyed by another program): the game ends.
bool PlatformDisplayFailed();
