/* Finds every character of an exported LVGL font ("exported.c") through its cmaps as LVGL's
 * plain text font format lays them out, and draws its glyph: one line a pixel that is not 0,
 * its column from the pen and its row from the top of the line, and its intensity. */
#include "exported.c"

#include <stdio.h>

bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, lv_font_glyph_dsc_t* dsc, uint32_t letter,
                                   uint32_t next) {
    (void)font;
    (void)dsc;
    (void)letter;
    (void)next;
    return false;
}

LV_FONT_BITMAP_GETTER_PARAMETERS {
    LV_FONT_BITMAP_GETTER_UNUSED;
    return NULL;
}

static void DrawGlyph(const lv_font_t* font, uint32_t letter, uint32_t id) {
    const lv_font_fmt_txt_dsc_t* dsc = font->dsc;
    const lv_font_fmt_txt_glyph_dsc_t* glyph = &dsc->glyph_dsc[id];
    const uint8_t* bitmap = dsc->glyph_bitmap + glyph->bitmap_index;
    const int top = font->line_height - font->base_line - glyph->ofs_y - glyph->box_h;
    unsigned nibble = 0;
    printf("glyph U+%04X advance %u\n", (unsigned)letter, (unsigned)glyph->adv_w);
    for (int y = 0; y < glyph->box_h; ++y) {
        for (int x = 0; x < glyph->box_w; ++x, ++nibble) {
            const uint8_t byte = bitmap[nibble / 2];
            const unsigned intensity = nibble % 2 == 0 ? byte >> 4 : byte & 0x0F;
            if (intensity != 0) {
                printf("  %d %d %u\n", glyph->ofs_x + x, top + y, intensity);
            }
        }
    }
}

int main(void) {
    const lv_font_t* font = &EXPORTED_FONT;
    const lv_font_fmt_txt_dsc_t* dsc = font->dsc;
    printf("font %d %d bpp %u\n", (int)font->line_height, (int)font->base_line, (unsigned)dsc->bpp);
    for (unsigned c = 0; c < dsc->cmap_num; ++c) {
        const lv_font_fmt_txt_cmap_t* cmap = &dsc->cmaps[c];
        if (cmap->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY) {
            for (uint32_t i = 0; i < cmap->range_length; ++i) {
                DrawGlyph(font, cmap->range_start + i, cmap->glyph_id_start + i);
            }
        } else if (cmap->type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) {
            for (uint32_t i = 0; i < cmap->list_length; ++i) {
                if (cmap->unicode_list[i] >= cmap->range_length) {
                    printf("list entry beyond its range\n");
                }
                DrawGlyph(font, cmap->range_start + cmap->unicode_list[i],
                          cmap->glyph_id_start + i);
            }
        } else {
            printf("cmap type %d\n", (int)cmap->type);
        }
    }
    return 0;
}
