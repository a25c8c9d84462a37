#include "kernel/szdd_expander.h"
#include "kernel/descriptor_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>

namespace mullion {

long FileDescriptorSource::read_at(uint64_t offset, void* buffer, size_t size) {
    for (;;) {
        const ssize_t got = pread(m_descriptor, buffer, size, off_t(offset));
        if (got >= 0 || errno != EINTR)
            return long(got);
    }
}

long MemorySource::read_at(uint64_t offset, void* buffer, size_t size) {
    if (offset >= m_bytes.size())
        return 0;
    const size_t count = std::min(size, size_t(m_bytes.size() - offset));
    std::memcpy(buffer, m_bytes.data() + offset, count);
    return long(count);
}

bool FileDescriptorSink::write(const void* data, size_t size) {
    return write_all(m_descriptor, data, size);
}

bool MemorySink::write(const void* data, size_t size) {
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
    return true;
}

namespace {

constexpr uint8_t szdd_signature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr size_t szdd_header_size = 14;
constexpr size_t window_size = 4096;
constexpr size_t block_size = 1 << 16;

// The compression of SZDD method 'A': a 4096-byte window that starts filled with spaces and is
// written from 16 bytes before its end. Each flag byte tells, from its lowest bit up, whether
// the next item is a literal byte (1) or a reference (0) of two bytes: the low eight bits of a
// window position, then its high four bits and the length less three. The data ends where the
// input ends, in the middle of an item or not; the header's length says whether it was cut off.
// Output goes to the sink in blocks, and never beyond the header's length.
class SzddDecoder {
public:
    SzddDecoder(ByteSource& source, ByteSink& sink, uint64_t length)
        : m_source(source), m_sink(sink), m_length(length), m_input(block_size),
          m_output(block_size) {
        std::memset(m_window, ' ', sizeof m_window);
        m_next = m_output.data();
        m_stop = m_next + std::min<uint64_t>(block_size, m_length);
    }

    ExpandResult run() {
        decode();
        if (m_status == ExpandStatus::Expanded && !flush())
            m_status = ExpandStatus::WriteFailed;
        if (m_status == ExpandStatus::Expanded && m_written != m_length)
            m_status = ExpandStatus::Corrupt; // a short stream: the file was cut off
        return {m_status, m_written};
    }

private:
    // Decodes until the input ends or something fails (m_status).
    void decode() {
        size_t position = window_size - 16;
        int flags = 0;
        while ((flags = read()) >= 0) {
            for (int item = 0; item < 8; ++item, flags >>= 1) {
                if (flags & 1) {
                    const int literal = read();
                    if (literal < 0 || !put(uint8_t(literal), position))
                        return;
                    continue;
                }
                const int low = read();
                const int high = read();
                if (high < 0)
                    return;
                size_t from = size_t(low) | size_t(high & 0xF0) << 4;
                for (int count = (high & 0x0F) + 3; count > 0; --count, ++from)
                    if (!put(m_window[from & (window_size - 1)], position))
                        return;
            }
        }
    }

    // The next input byte, or -1 at the end of the input or when reading fails.
    int read() {
        if (m_in == m_in_end && !refill())
            return -1;
        return *m_in++;
    }

    bool refill() {
        const long got = m_source.read_at(m_read_offset, m_input.data(), m_input.size());
        if (got < 0)
            m_status = ExpandStatus::ReadFailed;
        if (got <= 0)
            return false;
        m_read_offset += uint64_t(got);
        m_in = m_input.data();
        m_in_end = m_in + got;
        return true;
    }

    bool put(uint8_t byte, size_t& position) {
        m_window[position] = byte;
        position = (position + 1) & (window_size - 1);
        if (m_next == m_stop && !next_block())
            return false;
        *m_next++ = byte;
        return true;
    }

    // Gives the full block to the sink. More output than the header announced means the data
    // is corrupt: it stops at once rather than write it.
    bool next_block() {
        if (!flush()) {
            m_status = ExpandStatus::WriteFailed;
            return false;
        }
        if (m_written == m_length) {
            m_status = ExpandStatus::Corrupt;
            return false;
        }
        m_stop = m_next + std::min<uint64_t>(block_size, m_length - m_written);
        return true;
    }

    bool flush() {
        const size_t size = size_t(m_next - m_output.data());
        if (size > 0 && !m_sink.write(m_output.data(), size))
            return false;
        m_written += size;
        m_next = m_output.data();
        return true;
    }

    ByteSource& m_source;
    ByteSink& m_sink;
    const uint64_t m_length;
    ExpandStatus m_status = ExpandStatus::Expanded;
    uint8_t m_window[window_size];
    std::vector<uint8_t> m_input;
    const uint8_t* m_in = nullptr;
    const uint8_t* m_in_end = nullptr;
    uint64_t m_read_offset = szdd_header_size;
    std::vector<uint8_t> m_output;
    uint8_t* m_next;
    uint8_t* m_stop;
    uint64_t m_written = 0;
};

} // namespace

ExpandResult copy_unchanged(ByteSource& source, ByteSink& sink) {
    ExpandResult result{ExpandStatus::Expanded};
    char buffer[1 << 16];
    for (;;) {
        const long got = source.read_at(result.bytes_written, buffer, sizeof buffer);
        if (got < 0)
            return {ExpandStatus::ReadFailed, result.bytes_written};
        if (got == 0)
            return result;
        if (!sink.write(buffer, size_t(got)))
            return {ExpandStatus::WriteFailed, result.bytes_written};
        result.bytes_written += uint64_t(got);
    }
}

ExpandResult expand_szdd(ByteSource& source, ByteSink& sink) {
    uint8_t header[szdd_header_size];
    const long got = source.read_at(0, header, sizeof header);
    if (got < 0)
        return {ExpandStatus::ReadFailed};
    if (size_t(got) < sizeof szdd_signature ||
        std::memcmp(header, szdd_signature, sizeof szdd_signature) != 0)
        return {ExpandStatus::NotCompressed};
    if (size_t(got) < szdd_header_size)
        return {ExpandStatus::Corrupt};
    if (header[8] != 'A')
        return {ExpandStatus::UnknownMethod};
    const uint64_t length = uint64_t(header[10]) | uint64_t(header[11]) << 8 |
                            uint64_t(header[12]) << 16 | uint64_t(header[13]) << 24;

    try {
        return SzddDecoder(source, sink, length).run();
    } catch (const std::bad_alloc&) {
        return {ExpandStatus::OutOfMemory};
    }
}

} // namespace mullion
