// The program's files in the page: a few named files held in memory (the run being recorded, a
// run to replay), which the page puts in before the program starts and takes out after it ends
// (runtime/page_state.js), and standard output and standard error, line by line to the page's
// console functions. These are the C library's calls to open, read, write, seek and close a
// file; no other file exists, and nothing is kept once the page goes.
mergeInto(LibraryManager.library, {
  $WebFiles: {
    files: {},    // name: {bytes, length}
    open: [],     // fd - 3: {file, at, reads, writes}, or null once closed
    lines: ['', '', ''],  // the part line of standard output and standard error

    put: function(name, bytes) {
      WebFiles.files[name] = {bytes: bytes, length: bytes.length};
    },

    // The file's bytes, or null when there is no such file.
    get: function(name) {
      var f = WebFiles.files[name];
      return f ? f.bytes.slice(0, f.length) : null;
    },

    stream: function(fd) {
      return fd >= 3 ? WebFiles.open[fd - 3] || null : null;
    },

    // Standard output and standard error: whole lines go to the console functions.
    say: function(fd, text) {
      var lines = (WebFiles.lines[fd] + text).split('\n');
      WebFiles.lines[fd] = lines.pop();
      lines.forEach(function(line) { fd == 1 ? out(line) : err(line); });
    },

    write: function(s, data) {
      var f = s.file;
      var end = s.at + data.length;
      if (end > f.bytes.length) {
        var grown = new Uint8Array(Math.max(end, 2 * f.bytes.length, 4096));
        grown.set(f.bytes.subarray(0, f.length));
        f.bytes = grown;
      }
      f.bytes.set(data, s.at);
      s.at = end;
      f.length = Math.max(f.length, end);
    },

    // Each (pointer, length) pair of an iovec array in turn; the bytes handled in all.
    each: function(iov, count, handle) {
      var done = 0;
      for (var i = 0; i < count; i++) {
        var ptr = HEAP32[(iov >> 2) + 2 * i], len = HEAP32[(iov >> 2) + 2 * i + 1];
        var n = handle(ptr, len);
        done += n;
        if (n < len) break;
      }
      return done;
    },
  },

  __syscall_open__deps: ['$WebFiles'],
  __syscall_open: function(path, flags, varargs) {
    var name = UTF8ToString(path);
    var file = WebFiles.files[name];
    if (!file) {
      if (!(flags & {{{ cDefine('O_CREAT') }}})) return -{{{ cDefine('ENOENT') }}};
      WebFiles.put(name, new Uint8Array(0));
      file = WebFiles.files[name];
    }
    if (flags & {{{ cDefine('O_TRUNC') }}}) file.length = 0;
    var mode = flags & {{{ cDefine('O_ACCMODE') }}};
    var at = flags & {{{ cDefine('O_APPEND') }}} ? file.length : 0;
    WebFiles.open.push({file: file, at: at, reads: mode != {{{ cDefine('O_WRONLY') }}},
                        writes: mode != {{{ cDefine('O_RDONLY') }}}});
    return WebFiles.open.length - 1 + 3;
  },

  __syscall_fcntl64__deps: ['$WebFiles'],
  __syscall_fcntl64: function(fd, cmd, varargs) {
    return WebFiles.stream(fd) ? 0 : -{{{ cDefine('EBADF') }}};
  },

  // No file is a terminal.
  __syscall_ioctl__deps: [],  // not Emscripten's SYSCALLS, which this library has no need of
  __syscall_ioctl: function(fd, op, varargs) {
    return -{{{ cDefine('ENOTTY') }}};
  },

  fd_write__deps: ['$WebFiles'],
  fd_write__postset: '',  // the C library's own flushes its line buffers at exit; lines end here
  fd_write: function(fd, iov, iovcnt, pnum) {
    var s = WebFiles.stream(fd);
    if (!s && fd != 1 && fd != 2) return {{{ cDefine('EBADF') }}};
    if (s && !s.writes) return {{{ cDefine('EBADF') }}};
    HEAP32[pnum >> 2] = WebFiles.each(iov, iovcnt, function(ptr, len) {
      if (s) {
        WebFiles.write(s, HEAPU8.subarray(ptr, ptr + len));
      } else {
        WebFiles.say(fd, UTF8ArrayToString(HEAPU8, ptr, len));
      }
      return len;
    });
    return 0;
  },

  fd_read__deps: ['$WebFiles'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    var s = WebFiles.stream(fd);
    if (!s || !s.reads) return {{{ cDefine('EBADF') }}};
    HEAP32[pnum >> 2] = WebFiles.each(iov, iovcnt, function(ptr, len) {
      var n = Math.max(0, Math.min(len, s.file.length - s.at));
      HEAPU8.set(s.file.bytes.subarray(s.at, s.at + n), ptr);
      s.at += n;
      return n;
    });
    return 0;
  },

  fd_seek__deps: ['$WebFiles'],
  fd_seek: function(fd, offset_low, offset_high, whence, newOffset) {
    var s = WebFiles.stream(fd);
    if (!s) return {{{ cDefine('ESPIPE') }}};
    var base = whence == {{{ cDefine('SEEK_SET') }}} ? 0 :
        whence == {{{ cDefine('SEEK_CUR') }}} ? s.at : s.file.length;
    var at = base + offset_high * 4294967296 + (offset_low >>> 0);
    if (at < 0) return {{{ cDefine('EINVAL') }}};
    s.at = at;
    HEAP32[newOffset >> 2] = at;
    HEAP32[(newOffset >> 2) + 1] = 0;
    return 0;
  },

  fd_close__deps: ['$WebFiles'],
  fd_close: function(fd) {
    if (!WebFiles.stream(fd)) return fd < 3 ? 0 : {{{ cDefine('EBADF') }}};
    WebFiles.open[fd - 3] = null;
    return 0;
  },
});
