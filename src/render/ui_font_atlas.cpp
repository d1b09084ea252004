// The interface font atlas: the characters of core/ui_font_glyphs.h rasterised once from a system
// TrueType font into a fixed grid of cells, with per-character widths and advances.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL3/SDL_opengl.h>
#include <SDL3_ttf/SDL_ttf.h>

#include "core/utf8_decode.h"
#include "render/renderer3d_gl.h"
#include "render/ui_font_mipmaps.h"

namespace vn {

namespace {

constexpr int CELL_W = 48;
constexpr int CELL_H = 56;
constexpr int CELLS_PER_ROW = 16;
constexpr int MAX_GLYPH_W = 44;
constexpr int MAX_GLYPH_H = 52;

std::vector<std::string> fontSearchList() {
    std::vector<std::string> list;
    const char* env = std::getenv("VANTREL_UI_FONT");
    if (env && *env) list.emplace_back(env);
    list.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    list.emplace_back("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    list.emplace_back("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    list.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    list.emplace_back("/usr/share/fonts/TTF/LiberationSans-Regular.ttf");
    return list;
}

// First entry whose status can be read and is not "not found"; any file type counts.
std::string chooseFontFile() {
    for (const auto& candidate : fontSearchList()) {
        std::error_code ec;
        const auto status = std::filesystem::status(candidate, ec);
        if (!ec && status.type() != std::filesystem::file_type::not_found &&
            status.type() != std::filesystem::file_type::none) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

std::string systemFontCharMap() {
    std::string map;
    for (int c = 32; c <= 126; ++c) map.push_back(static_cast<char>(c));
    return map;
}

bool Renderer3DGL::rasteriseSystemUiFont(SDL_Surface*& atlas) {
    atlas = nullptr;
    systemFontReady = false;
    glyphAdvance.fill(0.0f);
    glyphWidth.fill(0.0f);
    glyphHeight = 40.0f;

    if (!TTF_Init()) {
        lastError = std::string("SDL_ttf init failed: ") + SDL_GetError();
        return false;
    }
    const std::string fontFile = chooseFontFile();
    if (fontFile.empty()) {
        TTF_Quit();
        lastError = "No supported system UI font found";
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), static_cast<float>(UI_FONT_POINT_SIZE));
    if (!font) {
        lastError = std::string("Could not open system UI font: ") + SDL_GetError();
        TTF_Quit();
        return false;
    }
    atlas = SDL_CreateSurface(UI_FONT_ATLAS_WIDTH, UI_FONT_ATLAS_HEIGHT, SDL_PIXELFORMAT_ABGR8888);
    if (!atlas) {
        lastError = std::string("Could not create UI font atlas: ") + SDL_GetError();
        TTF_CloseFont(font);
        TTF_Quit();
        return false;
    }
    SDL_memset(atlas->pixels, 0, static_cast<std::size_t>(atlas->pitch) * static_cast<std::size_t>(atlas->h));

    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < UI_FONT_GLYPHS; ++i) {
        std::string text;
        appendUtf8(text, uiFontGlyphCode(i));
        SDL_Surface* glyph = TTF_RenderText_Blended(font, text.c_str(), text.size(), white);
        if (!glyph) {
            lastError = std::string("Could not rasterize system UI font: ") + SDL_GetError();
            SDL_DestroySurface(atlas);
            atlas = nullptr;
            TTF_CloseFont(font);
            TTF_Quit();
            return false;
        }
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        const int w = std::min(glyph->w, MAX_GLYPH_W);
        const int h = std::min(glyph->h, MAX_GLYPH_H);
        const SDL_Rect source{0, 0, w, h};
        SDL_Rect target{(i % CELLS_PER_ROW) * CELL_W + 2, (i / CELLS_PER_ROW) * CELL_H + 2, w, h};
        SDL_BlitSurface(glyph, &source, atlas, &target);
        glyphWidth[static_cast<std::size_t>(i)] = static_cast<float>(std::max(w, 1));
        glyphAdvance[static_cast<std::size_t>(i)] = static_cast<float>(std::max(glyph->w + 1, 5));
        glyphHeight = std::max(glyphHeight, static_cast<float>(h));
        SDL_DestroySurface(glyph);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    // The atlas's size without a texture yet: a windowless renderer measures text from it.
    uiFontTexture = GLTexture{0, UI_FONT_ATLAS_WIDTH, UI_FONT_ATLAS_HEIGHT};
    return true;
}

bool Renderer3DGL::buildSystemUiFontAtlas() {
    SDL_Surface* atlas = nullptr;
    if (!rasteriseSystemUiFont(atlas)) return false;

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Interface text is mostly drawn four to five times smaller than rasterised; blending the
    // smaller levels keeps thin strokes that plain linear sampling steps over.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, UI_FONT_MIP_LEVELS);
    // Half a level toward the sharper picture: small text stays bright, and text shrunk less
    // than about 1.4 times still reads from the full-size level alone.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, UI_FONT_LOD_BIAS);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // 768 texels of 4 bytes: the surface rows are already tightly packed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas->w, atlas->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas->pixels);
    const auto* bytes = static_cast<const unsigned char*>(atlas->pixels);
    const std::size_t atlasBytes = static_cast<std::size_t>(atlas->pitch) * static_cast<std::size_t>(atlas->h);
    std::vector<unsigned char> level(bytes, bytes + atlasBytes);
    int levelW = atlas->w;
    int levelH = atlas->h;
    for (int n = 1; n <= UI_FONT_MIP_LEVELS; ++n) {
        level = halveRgbaByCoverage(level, levelW, levelH);
        levelW /= 2;
        levelH /= 2;
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA, levelW, levelH, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    uiFontTexture = GLTexture{name, UI_FONT_ATLAS_WIDTH, UI_FONT_ATLAS_HEIGHT};
    SDL_DestroySurface(atlas);

    systemFontReady = name != 0;
    return systemFontReady;
}

}  // namespace vn
