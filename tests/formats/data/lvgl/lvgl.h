/* The types an LVGL font's C file refers to, declared for the tests from LVGL's published font
 * format (lv_font.h and lv_font_fmt_txt.h of versions 8 and 9), with only the members a font
 * file sets. LVGL_VERSION_MAJOR is given on the compiler's command line. */
#ifndef ZARNIK_TEST_LVGL_H
#define ZARNIK_TEST_LVGL_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#define LV_ATTRIBUTE_LARGE_CONST

#if LVGL_VERSION_MAJOR == 8
/* A line height or base line is 16 bits wide under version 8 and 32 bits otherwise, so a font file
   must compile with either width. */
typedef int16_t lv_coord_t;
#else
typedef int32_t lv_coord_t;
#endif

typedef enum {
    LV_FONT_SUBPX_NONE,
    LV_FONT_SUBPX_HOR,
    LV_FONT_SUBPX_VER,
    LV_FONT_SUBPX_BOTH
} lv_font_subpx_t;

typedef struct {
    uint16_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
    uint8_t bpp;
} lv_font_glyph_dsc_t;

/* Declared at file scope because a struct first named inside a parameter list would be a separate
   type local to that prototype, and the getter signatures below would then not match lv_font_t. */
struct _lv_font_t;

#if LVGL_VERSION_MAJOR == 8
#define LV_FONT_BITMAP_GETTER_PARAMETERS                                                           \
    const uint8_t* lv_font_get_bitmap_fmt_txt(const struct _lv_font_t* font, uint32_t letter)
/* The parameter names must stay those of LV_FONT_BITMAP_GETTER_PARAMETERS in the same branch. The
   last statement has no semicolon, so whoever uses the macro writes it. */
#define LV_FONT_BITMAP_GETTER_UNUSED                                                               \
    (void)font;                                                                                    \
    (void)letter
typedef const uint8_t* (*lv_font_bitmap_getter_t)(const struct _lv_font_t*, uint32_t);
#else
/* Stays an incomplete type, which is enough because only pointers to it are passed. */
typedef struct _lv_draw_buf_t lv_draw_buf_t;
#define LV_FONT_BITMAP_GETTER_PARAMETERS                                                           \
    const void* lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t* glyph, lv_draw_buf_t* buffer)
#define LV_FONT_BITMAP_GETTER_UNUSED                                                               \
    (void)glyph;                                                                                   \
    (void)buffer
typedef const void* (*lv_font_bitmap_getter_t)(lv_font_glyph_dsc_t*, lv_draw_buf_t*);
#endif

typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(const struct _lv_font_t*, lv_font_glyph_dsc_t*, uint32_t, uint32_t);
    lv_font_bitmap_getter_t get_glyph_bitmap;
    lv_coord_t line_height;
    lv_coord_t base_line;
    /* Two bits hold 0 to 3, exactly the four values of lv_font_subpx_t. */
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
    const void* dsc;
    const struct _lv_font_t* fallback;
    void* user_data;
} lv_font_t;

typedef struct {
    /* Shares one 32-bit word with adv_w: offsets reach 1048575 and advances 4095, and a larger
       constant would be cut to its low bits. */
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12;
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
} lv_font_fmt_txt_glyph_dsc_t;

typedef enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
} lv_font_fmt_txt_cmap_type_t;

typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t* unicode_list;
    const void* glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

#if LVGL_VERSION_MAJOR == 8
typedef struct {
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;
#endif

typedef struct {
    const uint8_t* glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t* glyph_dsc;
    const lv_font_fmt_txt_cmap_t* cmaps;
    const void* kern_dsc;
    uint16_t kern_scale;
    /* The four bit-fields fill 16 bits (9 + 4 + 1 + 2), so a font can name at most 511 character
       maps. */
    uint16_t cmap_num : 9;
    uint16_t bpp : 4;
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
#if LVGL_VERSION_MAJOR == 8
    /* Exists under version 8 alone, so a font file that sets it must do so under the same
       condition or it will not compile. */
    lv_font_fmt_txt_glyph_cache_t* cache;
#endif
} lv_font_fmt_txt_dsc_t;

bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, lv_font_glyph_dsc_t* dsc, uint32_t letter,
                                   uint32_t next);
/* Expands to the prototype of lv_font_get_bitmap_fmt_txt, whose address fits get_glyph_bitmap in
   the chosen version. */
LV_FONT_BITMAP_GETTER_PARAMETERS;

#endif
