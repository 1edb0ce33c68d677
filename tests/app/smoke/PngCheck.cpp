// png_check FILE WIDTH HEIGHT [MIN_COLOURS MAX_SHARE]: the image has that size and is not one flat
// colour: at least MIN_COLOURS coarse colours (default 2), none covering more than MAX_SHARE of
// it (default 0.98).
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [MIN_COLOURS MAX_SHARE]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
    if (!px) {
        std::fprintf(stderr, "%s: not a readable image (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    const std::size_t minColours = argc == 6 ? static_cast<std::size_t>(std::atoi(argv[4])) : 2u;
    const double maxShare = argc == 6 ? std::atof(argv[5]) : 0.98;
    std::map<unsigned, long> counts;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        const unsigned char* p = px + i * 4;
        // Coarse buckets: dithering noise alone does not make a picture.
        counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)]++;
    }
    stbi_image_free(px);
    long top = 0;
    for (auto& [c, k] : counts) top = k > top ? k : top;
    const double share = static_cast<double>(top) / (static_cast<double>(w) * h);
    std::printf("%s: %dx%d, %zu colour buckets, the commonest covers %.1f%%\n", argv[1], w, h, counts.size(),
                share * 100.0);
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "expected %dx%d\n", wantW, wantH);
        return 1;
    }
    if (counts.size() < minColours || share > maxShare) {
        std::fprintf(stderr, "the picture is (nearly) one colour\n");
        return 1;
    }
    return 0;
}
