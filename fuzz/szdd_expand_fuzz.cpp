// Expansion of arbitrary bytes as an SZDD file, checked against libmspack's decoder of the same
// format: where ours expands, libmspack yields the same bytes; where libmspack yields exactly
// the length the header records, ours expands to them; otherwise ours reports the file corrupt.
// Neither may read or write out of bounds.
#include "kernel/szdd_expander.h"

#include <mspack.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// libmspack reaches its input and output through callbacks: the "file names" it is given are
// pointers to these.
struct Stream {
    const uint8_t* input = nullptr;
    size_t input_size = 0;
    size_t position = 0;
    std::vector<uint8_t> output;
};

mspack_file* open(mspack_system*, const char* name, int) {
    return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void close(mspack_file*) {}

int read(mspack_file* file, void* buffer, int bytes) {
    auto* stream = reinterpret_cast<Stream*>(file);
    const size_t count = std::min(size_t(bytes), stream->input_size - stream->position);
    std::memcpy(buffer, stream->input + stream->position, count);
    stream->position += count;
    return int(count);
}

int write(mspack_file* file, void* buffer, int bytes) {
    auto* stream = reinterpret_cast<Stream*>(file);
    const auto* data = static_cast<const uint8_t*>(buffer);
    stream->output.insert(stream->output.end(), data, data + bytes);
    return bytes;
}

int seek(mspack_file* file, off_t offset, int mode) {
    auto* stream = reinterpret_cast<Stream*>(file);
    const off_t base = mode == MSPACK_SYS_SEEK_CUR   ? off_t(stream->position)
                       : mode == MSPACK_SYS_SEEK_END ? off_t(stream->input_size)
                                                     : 0;
    if (base + offset < 0 || size_t(base + offset) > stream->input_size)
        return -1;
    stream->position = size_t(base + offset);
    return 0;
}

off_t tell(mspack_file* file) {
    return off_t(reinterpret_cast<Stream*>(file)->position);
}

void message(mspack_file*, const char*, ...) {}
void* alloc(mspack_system*, size_t bytes) {
    return std::malloc(bytes);
}
void release(void* pointer) {
    std::free(pointer);
}
void copy(void* from, void* to, size_t bytes) {
    std::memmove(to, from, bytes);
}

mspack_system memory_system = {open,    close, read,    write, seek,   tell,
                               message, alloc, release, copy,  nullptr};

// libmspack's output for the input, or false when it refuses it.
bool reference_expansion(const uint8_t* data, size_t size, std::vector<uint8_t>& output) {
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&memory_system);
    Stream input{data, size};
    Stream result;
    const int error = decompressor->decompress(decompressor, reinterpret_cast<char*>(&input),
                                               reinterpret_cast<char*>(&result));
    mspack_destroy_szdd_decompressor(decompressor);
    output = std::move(result.output);
    return error == MSPACK_ERR_OK;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mullion::MemorySource source({data, size});
    mullion::MemorySink sink;
    const mullion::ExpandResult result = mullion::expand_szdd(source, sink);
    if (size < 14 || (result.status != mullion::ExpandStatus::Expanded &&
                      result.status != mullion::ExpandStatus::Corrupt))
        return 0; // no whole SZDD method 'A' header: nothing to compare
    const uint64_t length = uint64_t(data[10]) | uint64_t(data[11]) << 8 |
                            uint64_t(data[12]) << 16 | uint64_t(data[13]) << 24;
    std::vector<uint8_t> expected;
    const bool reference_accepts =
        reference_expansion(data, size, expected) && expected.size() == length;
    if (result.status == mullion::ExpandStatus::Expanded) {
        if (!reference_accepts || sink.bytes != expected || result.bytes_written != length)
            std::abort();
    } else if (reference_accepts) {
        std::abort(); // refused what the reference decodes to the recorded length
    }
    return 0;
}
