#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageScale.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The size from a PNG header (the IHDR chunk is always first).
bool pngSize(const std::uint8_t* d, std::size_t size, int& w, int& h) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(&d[12], "IHDR", 4) != 0) return false;
    w = static_cast<int>(bigEndian32(&d[16]));
    h = static_cast<int>(bigEndian32(&d[20]));
    return w > 0 && h > 0;
}

// The size from a JPEG's first start-of-frame marker.
bool jpegSize(const std::uint8_t* d, std::size_t size, int& w, int& h) {
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 9 < size) {
        if (d[i] != 0xFF) return false;
        std::uint8_t marker = d[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        std::size_t length = (std::size_t(d[i + 2]) << 8) | d[i + 3];
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            h = (d[i + 5] << 8) | d[i + 6];
            w = (d[i + 7] << 8) | d[i + 8];
            return w > 0 && h > 0;
        }
        i += 2 + length;
    }
    return false;
}

// SDL_RWops that appends to a byte string: lets IMG_SavePNG_RW encode into memory so the file
// itself is written atomically by FileUtils.
struct MemoryWriter {
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
        out->append(static_cast<const char*>(data), size * count);
        return count;
    }
    static Sint64 size(SDL_RWops* rw) { return static_cast<std::string*>(rw->hidden.unknown.data1)->size(); }
    static Sint64 seek(SDL_RWops* rw, Sint64, int) { return size(rw); }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

struct PngInput {
    const std::uint8_t* data;
    std::size_t size, at;
};

void readPng(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > in->size - in->at) png_error(png, "truncated");
    std::memcpy(out, in->data + in->at, length);
    in->at += length;
}

void quietPngWarning(png_structp, png_const_charp) {}

enum class PngRead { Done, Failed, Refused };
constexpr int kMaxPngSide = 1000000;  // libpng's own limit on a side

// Reads every row of the PNG into `sink`; Failed on any error or on what it does not take
// (interlaced pictures, a size other than the header's), Refused when the sink does not take
// it. Only plain values live here, so that libpng's jump back on an error skips nothing that
// needs destroying.
PngRead readPngRows(png_structp png, png_infop info, PngInput* input, RowSink* sink, std::uint8_t* row,
                    std::size_t rowBytes, int w, int h) {
    if (setjmp(png_jmpbuf(png)) != 0) return PngRead::Failed;
    png_set_read_fn(png, input, readPng);
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_image_width(png, info) != png_uint_32(w) ||
        png_get_image_height(png, info) != png_uint_32(h))
        return PngRead::Failed;
    png_set_expand(png);  // palette and low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) return PngRead::Failed;
    if (!sink->begin(w, h)) return PngRead::Refused;
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row, nullptr);
        sink->row(y, row);
    }
    return PngRead::Done;
}

// A PNG read a row at a time straight into the sink (through a shrinker when it is held
// smaller), so that a large sheet is never held whole. Failed for anything it does not take
// (not a PNG, interlaced, broken): the caller then decodes the usual way.
PngRead decodePngRows(const std::uint8_t* data, std::size_t size, float scale, RowSink& sink) {
    int w = 0, h = 0;
    if (!pngSize(data, size, w, h)) return PngRead::Failed;
    if (w > kMaxPngSide || h > kMaxPngSide) return PngRead::Failed;  // libpng refuses them too, after the row is made
    const int tw = shrunkSize(w, scale), th = shrunkSize(h, scale);
    ImageShrinker shrinker(tw, th, sink);
    RowSink* into = tw == w && th == h ? &sink : &shrinker;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietPngWarning);
    if (!png) return PngRead::Failed;
    png_infop info = png_create_info_struct(png);
    PngInput input{data, size, 0};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
    const PngRead read = info ? readPngRows(png, info, &input, into, row.data(), row.size(), w, h) : PngRead::Failed;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return read;
}

// Every row of a decoded surface into `sink`.
bool sendRows(const SDL_Surface& surface, RowSink& sink) {
    if (!sink.begin(surface.w, surface.h)) return false;
    const auto* src = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) sink.row(y, src + static_cast<std::size_t>(y) * surface.pitch);
    return true;
}

}  // namespace

Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Image> Image::decode(const std::uint8_t* data, std::size_t size, float scale) {
    ImageSink image;
    return decodeRows(data, size, scale, image) ? image.take() : nullptr;
}

bool Image::decodeRows(const std::uint8_t* data, std::size_t size, float scale, RowSink& sink) {
    if (!data || size == 0) return false;
    switch (decodePngRows(data, size, scale, sink)) {
        case PngRead::Done: return true;
        case PngRead::Refused: return false;
        case PngRead::Failed: break;  // not for libpng's rows: SDL_image decodes it whole
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return false;
    // Converted only when it is not RGBA already, and the decoded copy goes before the rows
    // are sent: a large picture is held twice at most while it loads, not three times.
    SurfacePtr rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? std::move(loaded)
                          : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!rgba) return false;
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const int w = shrunkSize(rgba->w, scale), h = shrunkSize(rgba->h, scale);
    ImageShrinker shrinker(w, h, sink);
    const bool sent = sendRows(*rgba, w < rgba->w || h < rgba->h ? static_cast<RowSink&>(shrinker) : sink);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return sent;
}

std::shared_ptr<Image> Image::load(const std::string& path, float scale) {
    auto bytes = FileUtils::instance().getDataFromFile(path);
    if (!bytes) return nullptr;
    return decode(bytes->data(), bytes->size(), scale);
}

bool Image::headerSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    return headerSize(bytes.data(), bytes.size(), width, height);
}

bool Image::headerSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    return pngSize(bytes, size, width, height) || jpegSize(bytes, size, width, height);
}

bool Image::probeSize(const std::string& path, int& width, int& height) {
    auto bytes = FileUtils::instance().getDataFromFile(path);
    if (!bytes) return false;
    if (headerSize(*bytes, width, height)) return true;
    auto image = decode(bytes->data(), bytes->size());  // other formats: decode to learn the size
    if (!image) return false;
    width = image->width();
    height = image->height();
    return true;
}

bool Image::savePNG(const std::string& fullPath) const {
    if (width_ <= 0 || height_ <= 0 || fullPath.empty()) return false;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_, height_,
                                                          32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    std::string encoded;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &encoded;
    rw->write = MemoryWriter::write;
    rw->read = MemoryWriter::read;
    rw->seek = MemoryWriter::seek;
    rw->size = MemoryWriter::size;
    rw->close = MemoryWriter::close;
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0 || encoded.empty()) {
        log("PNG encoding failed for %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return FileUtils::instance().writeStringToFile(encoded, fullPath);
}

bool ImageSink::begin(int width, int height) {
    rows_ = 0;
    image_ = width > 0 && height > 0 ? std::make_shared<Image>(width, height) : nullptr;
    return image_ != nullptr;
}

void ImageSink::row(int y, const std::uint8_t* rgba) {
    if (!image_ || y != rows_ || y >= image_->height()) return;
    const std::size_t bytes = static_cast<std::size_t>(image_->width()) * 4;
    std::memcpy(image_->data() + static_cast<std::size_t>(y) * bytes, rgba, bytes);
    ++rows_;
}

std::shared_ptr<Image> ImageSink::take() {
    if (!image_ || rows_ != image_->height()) return nullptr;
    return std::move(image_);
}

void Image::flipVertical() {
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels_.data() + top * row;
        std::uint8_t* b = pixels_.data() + bottom * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace engine
