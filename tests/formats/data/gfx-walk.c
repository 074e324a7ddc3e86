/* Draws every glyph of an exported GFX font as the Adafruit GFX library reads it, one line a
 * pixel of ink: its column from the cursor and its row from the baseline. The structures are
 * declared as the library publishes them in gfxfont.h; the font is "exported.h". */
#include <stdint.h>
#include <stdio.h>

#define PROGMEM

typedef struct {
    uint16_t bitmapOffset;
    uint8_t width;
    uint8_t height;
    uint8_t xAdvance;
    int8_t xOffset;
    int8_t yOffset;
} GFXglyph;

typedef struct {
    uint8_t* bitmap;
    GFXglyph* glyph;
    uint16_t first;
    uint16_t last;
    uint8_t yAdvance;
} GFXfont;

#include "exported.h"

int main(void) {
    const GFXfont* font = &EXPORTED_FONT;
    printf("font %u %u %u\n", font->first, font->last, font->yAdvance);
    for (unsigned c = font->first; c <= font->last; ++c) {
        const GFXglyph* glyph = &font->glyph[c - font->first];
        unsigned offset = glyph->bitmapOffset;
        uint8_t bits = 0;
        unsigned bit = 0;
        printf("glyph %u advance %u\n", c, glyph->xAdvance);
        for (int y = 0; y < glyph->height; ++y) {
            for (int x = 0; x < glyph->width; ++x) {
                if (!(bit++ & 7)) {
                    bits = font->bitmap[offset++];
                }
                if (bits & 0x80) {
                    printf("  %d %d\n", glyph->xOffset + x, glyph->yOffset + y);
                }
                bits <<= 1;
            }
        }
    }
    return 0;
}
