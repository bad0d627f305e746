// The start-up baseline: a bare SDL2 program that starts SDL as a headless run of the game does (no video
// driver: the software renderer draws into an RGBA32 surface of the design size), draws one frame, presents
// it and quits. Exit status 0 when the frame was drawn.

#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  int status = 1;
  if (renderer != nullptr) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 200, 180, 120, 255);
    const SDL_Rect box{75, 133, 600, 1068};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    status = 0;
  } else {
    std::fprintf(stderr, "No software renderer: %s\n", SDL_GetError());
  }
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (surface != nullptr) SDL_FreeSurface(surface);
  SDL_Quit();
  return status;
}
