/* Walks the records of a font exported as the bytes of its file ("exported.c"): the size, then
 * each glyph's record and every pixel of its rows that is not 0. */
#include "exported.c"

#include <stdio.h>

#define PASTE(a, b) a##b
#define OFFSETS(name) PASTE(name, _offsets)

static int32_t Int32At(const uint8_t* bytes) {
    return (int32_t)((uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
                     (uint32_t)bytes[3] << 24);
}

int main(void) {
    const uint8_t* font = EXPORTED_FONT;
    const unsigned count = sizeof OFFSETS(EXPORTED_FONT) / sizeof OFFSETS(EXPORTED_FONT)[0];
    const int32_t height = Int32At(font);
    printf("size %u glyphs %u header %d %d %d %d %d\n", (unsigned)sizeof EXPORTED_FONT, count,
           height, Int32At(font + 4), Int32At(font + 8), Int32At(font + 12), Int32At(font + 16));
    for (unsigned n = 0; n < count; ++n) {
        const uint8_t* record = font + OFFSETS(EXPORTED_FONT)[n];
        const int32_t widthBytes = Int32At(record + 4);
        const uint8_t* pixels = record + 16;
        printf("glyph %u %d %d %d %d\n", n, Int32At(record), widthBytes, Int32At(record + 8),
               Int32At(record + 12));
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < 2 * widthBytes; ++x) {
                const uint8_t byte = pixels[y * widthBytes + x / 2];
                const unsigned intensity = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
                if (intensity != 0) {
                    printf("  %d %d %u\n", x, y, intensity);
                }
            }
        }
    }
    return 0;
}
