// FILETIME conversions against the documented epoch and calendar, and against the host's
// own local time.
#include "tests/kernel/scratch_drives.h"

#include "windows.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Joins the two 32-bit halves into one count of 100-nanosecond units, the high half in the upper
// bits, so that values compare and add as plain integers.
uint64_t value(const FILETIME& time) {
    return uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// Splits a count back into halves: the DWORD cast keeps the low 32 bits and the shift brings the
// high 32 down, so from_value(value(t)) gives back t.
FILETIME from_value(uint64_t v) {
    return FILETIME{DWORD(v), DWORD(v >> 32)};
}

// 1 January 1970 in 100-nanosecond units since 1 January 1601.
constexpr uint64_t unix_epoch = 116444736000000000ULL;

TEST(FileTimeTest, SystemTimeOfKnownInstants) {
    SYSTEMTIME time;
    // A count of 0 is the start of the FILETIME epoch itself, so it must map to 1 January 1601
    // with nothing left over.
    const FILETIME origin = from_value(0);
    ASSERT_TRUE(FileTimeToSystemTime(&origin, &time));
    EXPECT_EQ(time.wYear, 1601);
    EXPECT_EQ(time.wMonth, 1);
    EXPECT_EQ(time.wDay, 1);
    EXPECT_EQ(time.wDayOfWeek, 1); // a Monday

    // 10 April 1996, 16:59:40.123 UTC: 829155580 seconds after the Unix epoch.
    const FILETIME instant = from_value(unix_epoch + 829155580ULL * 10000000ULL + 1230000);
    // The extra 1230000 units are 0.123 s, since 10000000 units make a second, which is why
    // wMilliseconds must read 123.
    ASSERT_TRUE(FileTimeToSystemTime(&instant, &time));
    EXPECT_EQ(time.wYear, 1996);
    EXPECT_EQ(time.wMonth, 4);
    EXPECT_EQ(time.wDay, 10);
    EXPECT_EQ(time.wDayOfWeek, 3); // a Wednesday
    EXPECT_EQ(time.wHour, 16);
    EXPECT_EQ(time.wMinute, 59);
    EXPECT_EQ(time.wSecond, 40);
    EXPECT_EQ(time.wMilliseconds, 123);

    FILETIME back;
    // Converting the fields back must land on the very same count, so none of the 0.123 s may be
    // lost to rounding either way.
    ASSERT_TRUE(SystemTimeToFileTime(&time, &back));
    EXPECT_EQ(value(back), value(instant));
}

TEST(FileTimeTest, LeapDaysAndInvalidDates) {
    // Fields in declaration order are year, month, day of week, day, hour, minute, second and
    // milliseconds; the day of week given as 0 does not stop the conversion, and the way back
    // reports the real one.
    SYSTEMTIME time{2000, 2, 0, 29, 12, 0, 0, 0};
    FILETIME file_time;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &file_time));
    SYSTEMTIME back;
    FileTimeToSystemTime(&file_time, &back);
    EXPECT_EQ(back.wDayOfWeek, 2); // 29 February 2000 was a Tuesday
    // 1900 is divisible by 100 but not by 400, so it has no 29 February and the same date must be
    // refused; 2000 is divisible by 400 and was accepted above.
    time.wYear = 1900;             // not a leap year
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file_time));
    // Month 13 and, below, hour 24 are each one past the last valid value.
    time = SYSTEMTIME{1999, 13, 0, 1, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file_time));
    time = SYSTEMTIME{1999, 12, 0, 31, 24, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file_time));
    // A count with its top bit set is expected to be out of the range FileTimeToSystemTime
    // converts.
    const FILETIME too_late = from_value(1ULL << 63);
    EXPECT_FALSE(FileTimeToSystemTime(&too_late, &back));
}

TEST(FileTimeTest, CompareOrdersByValue) {
    const FILETIME early = from_value(5), late = from_value(1ULL << 40);
    // The late value, 1 << 40, has a low half of 0 and sits only in the high half, so the result
    // has the right sign only if the high halves are weighed before the low ones.
    EXPECT_EQ(CompareFileTime(&early, &late), -1);
    EXPECT_EQ(CompareFileTime(&late, &early), 1);
    EXPECT_EQ(CompareFileTime(&early, &early), 0);
}

// Runs with a time zone that has daylight saving time, set through TZ.
class LocalTimeTest : public ScratchDrives {
protected:
    // The flag is kept apart from the string because an unset TZ and an empty TZ are not the same
    // to the C library.
    void SetUp() override {
        ScratchDrives::SetUp();
        const char* zone = std::getenv("TZ");
        m_saved_zone = zone ? zone : "";
        m_had_zone = zone != nullptr;
        // Central European time: UTC+1, summer time UTC+2 from the last Sunday of March to
        // the last Sunday of October.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // In the POSIX string, -1 means one hour east of UTC, and /3 ends summer time at 03:00
        // instead of the default 02:00; tzset makes the C library reread TZ, and without it
        // localtime_r could keep using the zone read before.
        tzset();
    }
    // Puts TZ back as it was found, unsetting it if it was absent, and calls tzset again so that
    // later tests do not inherit Central European time.
    void TearDown() override {
        if (m_had_zone)
            setenv("TZ", m_saved_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ScratchDrives::TearDown();
    }
    std::string m_saved_zone;
    bool m_had_zone = false;
};

TEST_F(LocalTimeTest, LocalFileTimeAppliesTheOffsetOfTheInstant) {
    // 15 January 2021 12:00 UTC (winter) and 15 July 2021 12:00 UTC (summer).
    const FILETIME winter = from_value(unix_epoch + 1610712000ULL * 10000000ULL);
    const FILETIME summer = from_value(unix_epoch + 1626350400ULL * 10000000ULL);
    FILETIME local;
    SYSTEMTIME fields;
    // 12:00 UTC in January is outside summer time, so the one-hour offset gives 13; in July the
    // two-hour offset gives 14.
    ASSERT_TRUE(FileTimeToLocalFileTime(&winter, &local));
    FileTimeToSystemTime(&local, &fields);
    EXPECT_EQ(fields.wHour, 13);
    ASSERT_TRUE(FileTimeToLocalFileTime(&summer, &local));
    FileTimeToSystemTime(&local, &fields);
    EXPECT_EQ(fields.wHour, 14);
    FILETIME back;
    // local still holds the July result, so converting back must take off two hours and give the
    // original summer count.
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(value(back), value(summer));
}

TEST_F(LocalTimeTest, FileWriteTimeAgreesWithHostLocalTime) {
    write_host_file(on_c("dated.txt"), "x");
    // 3 August 2019 21:14:09 UTC.
    const time_t when = 1564866849;
    // The first timespec sets the access time and the second the modification time, which
    // GetFileTime reports as the last write.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, on_c("dated.txt").c_str(), times, 0), 0);

    HANDLE file = CreateFileA("C:\\dated.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written, local;
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
    // 1564866849 seconds times 10000000 units, plus the distance from 1601 to 1970, is the exact
    // count expected, with no part of a second.
    EXPECT_EQ(value(written), unix_epoch + uint64_t(when) * 10000000ULL);

    ASSERT_TRUE(FileTimeToLocalFileTime(&written, &local));
    SYSTEMTIME fields;
    ASSERT_TRUE(FileTimeToSystemTime(&local, &fields));
    tm host{};
    // localtime_r reads the same TZ, so this summer instant becomes 23:14:09 on 3 August in both;
    // tm_year counts from 1900 and tm_mon from 0, hence the adjustments, while tm_wday and
    // wDayOfWeek both count Sunday as 0.
    localtime_r(&when, &host);
    EXPECT_EQ(fields.wYear, host.tm_year + 1900);
    EXPECT_EQ(fields.wMonth, host.tm_mon + 1);
    EXPECT_EQ(fields.wDay, host.tm_mday);
    EXPECT_EQ(fields.wDayOfWeek, host.tm_wday);
    EXPECT_EQ(fields.wHour, host.tm_hour);
    EXPECT_EQ(fields.wMinute, host.tm_min);
    EXPECT_EQ(fields.wSecond, host.tm_sec);
}

TEST_F(LocalTimeTest, SetFileTimeChangesTheHostTime) {
    write_host_file(on_c("touch.txt"), "x");
    HANDLE file =
        CreateFileA("C:\\touch.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // 10^9 seconds after 1970, in FILETIME units, so the host must report exactly 1000000000 as
    // the modification time.
    const FILETIME when = from_value(unix_epoch + 1000000000ULL * 10000000ULL);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &when));
    CloseHandle(file);
    struct stat status;
    ASSERT_EQ(stat(on_c("touch.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);
}

} // namespace
