/* Preloaded into the program by the start-up tests: wraps pthread_create so
 * that each new thread writes, from inside itself, the size of the stack it
 * runs on, and the creating thread writes the process's address-space size
 * just before the thread is created. Lines go to $THREAD_PROBE_OUTPUT. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*create_function)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

struct start {
  void* (*entry)(void*);
  void* argument;
};

static void write_line(const char* line) {
  const char* path = getenv("THREAD_PROBE_OUTPUT");
  if (path == NULL) return;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t ignored = write(fd, line, strlen(line));
  (void)ignored;
  close(fd);
}

static long address_space_kib(void) {
  FILE* status = fopen("/proc/self/status", "re");
  if (status == NULL) return -1;
  char line[256];
  long kib = -1;
  while (fgets(line, sizeof line, status) != NULL) {
    if (strncmp(line, "VmSize:", 7) == 0) kib = strtol(line + 7, NULL, 10);
  }
  fclose(status);
  return kib;
}

static void* probed_entry(void* raw) {
  struct start start = *(struct start*)raw;
  free(raw);
  pthread_attr_t attributes;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
  }
  char line[64];
  snprintf(line, sizeof line, "stack %zu\n", size);
  write_line(line);
  return start.entry(start.argument);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument) {
  static create_function real_create;
  if (real_create == NULL) real_create = (create_function)dlsym(RTLD_NEXT, "pthread_create");
  char line[64];
  snprintf(line, sizeof line, "vmsize-kib %ld\n", address_space_kib());
  write_line(line);
  struct start* start = malloc(sizeof *start);
  if (start == NULL) return real_create(thread, attributes, entry, argument);
  start->entry = entry;
  start->argument = argument;
  return real_create(thread, attributes, probed_entry, start);
}
