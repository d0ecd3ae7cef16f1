// The floor of bench/bench_idle.sh: a bare SDL program that opens a window as the game does
// (accelerated renderer, vsync where it has it), clears it and presents at 60 frames a second,
// paced like the game from the previous due time. Prints the frames it presented, and on standard
// error the wall-clock time (seconds since 1970) when its first frame was presented.
// usage: bare_present WIDTH HEIGHT SECONDS
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <time.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) return 1;
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = Clock::now();
    auto due = start;
    long frames = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 43, 29, 46, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (frames == 0) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        }
        ++frames;
        due += period;
        std::this_thread::sleep_until(due);
    }
    std::printf("%ld\n", frames);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
