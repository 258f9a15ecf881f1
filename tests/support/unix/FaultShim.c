// Faults below Qt and below the programs, for the tests: loaded with LD_PRELOAD into a child test process.
//   QUILLORA_SHIM_FOLDER      only files under this host folder are touched
//   QUILLORA_SHIM_SYNC_ERRNO  fdatasync and fsync of a file there fail with this error number
//   QUILLORA_SHIM_CLOSE_ERRNO closing a file there that was open for writing fails with it (the descriptor is closed)
//   QUILLORA_SHIM_XATTR_ERRNO setting an extended attribute fails with this error number
//   QUILLORA_SHIM_FOLDER_SYNC_ERRNO  fsync of a folder under QUILLORA_SHIM_FOLDER (or it) fails with this error number
//   QUILLORA_SHIM_WRITE_ZERO  a write to a file there takes no bytes and reports no error (returns 0)
//   QUILLORA_SHIM_SWAP, QUILLORA_SHIM_SWAP_TO, QUILLORA_SHIM_SWAP_AFTER
//                             right after the name QUILLORA_SHIM_SWAP is resolved (realpath) for the n-th time
//                             (QUILLORA_SHIM_SWAP_AFTER, 1 if unset), it is
//                             replaced by a link to QUILLORA_SHIM_SWAP_TO: a link swapped in between a check and a use;
//                             QUILLORA_SHIM_SWAPPED then names it
//   QUILLORA_SHIM_CHANGE, QUILLORA_SHIM_CHANGE_TO
//                             right after the file QUILLORA_SHIM_CHANGE is first closed from reading in a process, its
//                             bytes are replaced in place by those of QUILLORA_SHIM_CHANGE_TO: a file changed by
//                             someone else just after it was read
//   QUILLORA_SHIM_SWAP_ENTRY, QUILLORA_SHIM_SWAP_ENTRY_TO, QUILLORA_SHIM_SWAP_ENTRY_AT,
//   QUILLORA_SHIM_SWAP_ENTRY_KIND
//                             just before the n-th open or resolution (QUILLORA_SHIM_SWAP_ENTRY_AT) of the entry
//                             QUILLORA_SHIM_SWAP_ENTRY or of a name below it, the entry is moved to its name with
//                             ".moved" after it and becomes a link to QUILLORA_SHIM_SWAP_ENTRY_TO (KIND "link", the
//                             default), that entry itself, moved there ("folder"), or a FIFO ("fifo");
//                             QUILLORA_SHIM_SWAPPED then names it
//   QUILLORA_SHIM_PREAD_ERRNO, QUILLORA_SHIM_PREAD_NAME, QUILLORA_SHIM_PREAD_FROM
//                             a pread of a file whose path holds QUILLORA_SHIM_PREAD_NAME fails with this error number
//                             when it would read a byte at QUILLORA_SHIM_PREAD_FROM or after it: a disc whose
//                             sectors there cannot be read
//   QUILLORA_SHIM_GROW, QUILLORA_SHIM_GROW_TO
//                             just before the first read of the file QUILLORA_SHIM_GROW (after its size was asked),
//                             it grows to QUILLORA_SHIM_GROW_TO bytes: a file someone else writes on between its
//                             size and its read; QUILLORA_SHIM_GROWN then names it
#undef _FORTIFY_SOURCE
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

static int errnoFrom(const char* variable)
{
    const char* value = getenv(variable);
    return value && *value ? atoi(value) : 0;
}

// The path a descriptor was opened under, as the system keeps it; 0 when it cannot be told.
static int pathOfFd(int fd, char* path, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, size - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return 1;
}

// A regular file under the folder, and (when writable is set) open for writing.
static int isTargeted(int fd, int writable)
{
    const char* folder = getenv("QUILLORA_SHIM_FOLDER");
    if (!folder || !*folder)
        return 0;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    if (writable) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
            return 0;
    }
    char path[PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path))
        return 0;
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

static int failSync(int fd)
{
    const int error = errnoFrom("QUILLORA_SHIM_SYNC_ERRNO");
    if (error && isTargeted(fd, 0)) {
        errno = error;
        return 1;
    }
    return 0;
}

int fdatasync(int fd)
{
    if (failSync(fd))
        return -1;
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return real(fd);
}

static int isTargetedFolder(int fd)
{
    const char* folder = getenv("QUILLORA_SHIM_FOLDER");
    struct stat st;
    if (!folder || !*folder || fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    char path[PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path))
        return 0;
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// Grows the file QUILLORA_SHIM_GROW when fd reads it, until QUILLORA_SHIM_GROWN says it has grown.
static void growBeforeRead(int fd)
{
    const char* name = getenv("QUILLORA_SHIM_GROW");
    const char* to = getenv("QUILLORA_SHIM_GROW_TO");
    if (!name || !*name || !to || getenv("QUILLORA_SHIM_GROWN"))
        return;
    char path[PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path))
        return;
    if (strcmp(path, name) != 0)
        return;
    // Sparse: the bytes read as zeros, and no disk is filled.
    if (truncate(name, (off_t)atoll(to)) == 0)
        setenv("QUILLORA_SHIM_GROWN", name, 1);
}

ssize_t read(int fd, void* data, size_t size)
{
    growBeforeRead(fd);
    ssize_t (*real)(int, void*, size_t) = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    return real(fd, data, size);
}

ssize_t write(int fd, const void* data, size_t size)
{
    const char* zero = getenv("QUILLORA_SHIM_WRITE_ZERO");
    if (zero && *zero && size > 0 && isTargeted(fd, 1))
        return 0;
    ssize_t (*real)(int, const void*, size_t) = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    return real(fd, data, size);
}

int fsync(int fd)
{
    const int folderError = errnoFrom("QUILLORA_SHIM_FOLDER_SYNC_ERRNO");
    if (folderError && isTargetedFolder(fd)) {
        errno = folderError;
        return -1;
    }
    if (failSync(fd))
        return -1;
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return real(fd);
}

// Whether fd is open for reading only on the file QUILLORA_SHIM_CHANGE, the first time this process asks.
static int changeDue(int fd)
{
    static int done = 0;
    const char* name = getenv("QUILLORA_SHIM_CHANGE");
    if (!name || !*name || __atomic_load_n(&done, __ATOMIC_SEQ_CST))
        return 0;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) != O_RDONLY)
        return 0;
    char path[PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path))
        return 0;
    return strcmp(path, name) == 0 && !__atomic_exchange_n(&done, 1, __ATOMIC_SEQ_CST);
}

static void changeNow(void)
{
    const int from = open(getenv("QUILLORA_SHIM_CHANGE_TO"), O_RDONLY);
    const int to = open(getenv("QUILLORA_SHIM_CHANGE"), O_WRONLY | O_TRUNC);
    char buffer[4096];
    ssize_t n;
    while (from >= 0 && to >= 0 && (n = read(from, buffer, sizeof buffer)) > 0)
        if (write(to, buffer, (size_t)n) != n)
            break;
    if (from >= 0)
        close(from);
    if (to >= 0)
        close(to);
}

int close(int fd)
{
    const int error = errnoFrom("QUILLORA_SHIM_CLOSE_ERRNO");
    const int fail = error && isTargeted(fd, 1);
    const int change = changeDue(fd);
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
    const int result = real(fd);
    const int closeError = errno;
    if (change)
        changeNow();
    errno = closeError;
    if (fail) {
        errno = error;
        return -1;
    }
    return result;
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    const int error = errnoFrom("QUILLORA_SHIM_XATTR_ERRNO");
    if (error) {
        errno = error;
        return -1;
    }
    int (*real)(int, const char*, const void*, size_t, int) =
        (int (*)(int, const char*, const void*, size_t, int))dlsym(RTLD_NEXT, "fsetxattr");
    return real(fd, name, value, size, flags);
}

static void swapOnce(const char* resolved)
{
    static char key[PATH_MAX + 16];
    static int count = 0;
    const char* name = getenv("QUILLORA_SHIM_SWAP");
    const char* to = getenv("QUILLORA_SHIM_SWAP_TO");
    const char* after = getenv("QUILLORA_SHIM_SWAP_AFTER");
    if (!name || !to || !resolved || strcmp(resolved, name) != 0)
        return;
    char current[PATH_MAX + 16];
    snprintf(current, sizeof current, "%s#%s", name, after ? after : "1");
    if (strcmp(current, key) != 0) {
        snprintf(key, sizeof key, "%s", current);
        count = 0;
    }
    if (++count != (after ? atoi(after) : 1))
        return;
    char temporary[PATH_MAX];
    snprintf(temporary, sizeof temporary, "%s.swap", name);
    if (symlink(to, temporary) == 0)
        if (rename(temporary, name) == 0)
            setenv("QUILLORA_SHIM_SWAPPED", name, 1);
}

// The path a call names, a relative one taken from its folder's descriptor.
static void pathOf(int dirfd, const char* path, char* out, size_t size)
{
    out[0] = '\0';
    if (!path)
        return;
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
        return;
    }
    char link[64];
    char folder[PATH_MAX];
    ssize_t n = -1;
    if (dirfd == AT_FDCWD) {
        n = getcwd(folder, sizeof folder) ? (ssize_t)strlen(folder) : -1;
    } else {
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        n = readlink(link, folder, sizeof folder - 1);
    }
    if (n <= 0)
        return;
    folder[n] = '\0';
    snprintf(out, size, "%s/%s", folder, path);
}

static void swapFolderBefore(int dirfd, const char* path)
{
    static char key[3 * PATH_MAX];
    static int count = 0;
    const char* folder = getenv("QUILLORA_SHIM_SWAP_ENTRY");
    const char* to = getenv("QUILLORA_SHIM_SWAP_ENTRY_TO");
    const char* at = getenv("QUILLORA_SHIM_SWAP_ENTRY_AT");
    const char* kind = getenv("QUILLORA_SHIM_SWAP_ENTRY_KIND");
    if (!folder || !*folder || !to || !at || getenv("QUILLORA_SHIM_SWAPPED"))
        return;
    // Each setting counts from the start: a test changes one of them for each run.
    char current[3 * PATH_MAX];
    snprintf(current, sizeof current, "%s#%s#%s#%s", folder, to, at, kind ? kind : "");
    if (strcmp(current, key) != 0) {
        snprintf(key, sizeof key, "%s", current);
        count = 0;
    }
    char named[2 * PATH_MAX];
    pathOf(dirfd, path, named, sizeof named);
    const size_t length = strlen(folder);
    if (strncmp(named, folder, length) != 0 || (named[length] != '/' && named[length] != '\0'))
        return;
    if (++count != atoi(at))
        return;
    char moved[PATH_MAX];
    snprintf(moved, sizeof moved, "%s.moved", folder);
    if (rename(folder, moved) != 0)
        return;
    const int swapped = kind && strcmp(kind, "folder") == 0 ? rename(to, folder)
                        : kind && strcmp(kind, "fifo") == 0 ? mkfifo(folder, 0600)
                                                            : symlink(to, folder);
    if (swapped == 0)
        setenv("QUILLORA_SHIM_SWAPPED", folder, 1);
}

static mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

#define OPEN(name)                                                                                                     \
    int name(const char* path, int flags, ...)                                                                         \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = modeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        swapFolderBefore(AT_FDCWD, path);                                                                              \
        int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name);                  \
        return real(path, flags, mode);                                                                                \
    }
#define OPENAT(name)                                                                                                   \
    int name(int dirfd, const char* path, int flags, ...)                                                              \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        const mode_t mode = modeOf(flags, arguments);                                                                  \
        va_end(arguments);                                                                                             \
        swapFolderBefore(dirfd, path);                                                                                 \
        int (*real)(int, const char*, int, ...) = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name);        \
        return real(dirfd, path, flags, mode);                                                                         \
    }
OPEN(open)
OPEN(open64)
OPENAT(openat)
OPENAT(openat64)

char* realpath(const char* path, char* resolved)
{
    swapFolderBefore(AT_FDCWD, path);
    char* (*real)(const char*, char*) = (char* (*)(const char*, char*))dlsym(RTLD_NEXT, "realpath");
    char* result = real(path, resolved);
    swapOnce(result);
    return result;
}

char* canonicalize_file_name(const char* path)
{
    swapFolderBefore(AT_FDCWD, path);
    char* (*real)(const char*) = (char* (*)(const char*))dlsym(RTLD_NEXT, "canonicalize_file_name");
    char* result = real(path);
    swapOnce(result);
    return result;
}

// Whether a pread of fd from offset, count bytes long, is to fail: set errno then.
static int failPread(int fd, off_t offset, size_t count)
{
    const int error = errnoFrom("QUILLORA_SHIM_PREAD_ERRNO");
    const char* name = getenv("QUILLORA_SHIM_PREAD_NAME");
    const char* from = getenv("QUILLORA_SHIM_PREAD_FROM");
    if (!error || !name || !*name || !from || count == 0 || offset + (off_t)count <= (off_t)atoll(from))
        return 0;
    char path[PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path))
        return 0;
    if (!strstr(path, name))
        return 0;
    errno = error;
    return 1;
}

ssize_t pread(int fd, void* data, size_t count, off_t offset)
{
    if (failPread(fd, offset, count))
        return -1;
    ssize_t (*real)(int, void*, size_t, off_t) = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread");
    return real(fd, data, count, offset);
}

ssize_t pread64(int fd, void* data, size_t count, off64_t offset)
{
    if (failPread(fd, offset, count))
        return -1;
    ssize_t (*real)(int, void*, size_t, off64_t) = (ssize_t(*)(int, void*, size_t, off64_t))dlsym(RTLD_NEXT, "pread64");
    return real(fd, data, count, offset);
}
