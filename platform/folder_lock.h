#pragma once
// The locks that keep copies of the program that share a program folder
// out of each other's way. The marker "VWActive" only tells the operator
// since when another copy may be running, and it stays behind when a copy
// is killed; these locks are held by the running processes themselves
// (open-file-description locks on two bytes of a file beside the marker)
// and disappear with them, so they cannot go stale.
//
// - The copy lock (byte 0): a copy that must run alone (SimpleEXE=1) holds
//   it exclusively; copies that may run side by side hold it shared. A copy
//   also holds it exclusively during its own start-up, while it takes in
//   what older versions left and repairs files.
// - The session lock (byte 1): held, exclusively, by the copy that runs a
//   communication session, from the first pass to the end of the session;
//   two sessions never work on the same folder's files and clocks at once.
// - The daily-files lock (byte 2): see CerrojoDiarios below.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vw {

inline constexpr std::string_view kArchivoCerrojo = "VornWin.lock";

class CerrojoCarpeta {
 public:
  enum class Motivo { Abierto, SinAcceso };
  enum class Copia {
    Sola,       // no other copy runs: the copy lock is held exclusively
    Compartida, // other copies run that let more copies run: held shared
    Ocupada,    // a copy that must run alone (or is starting) holds it: not held
  };

  // Opens the lock file of `carpeta` (the folder must exist); nothing is
  // held yet. The file is created when missing and never removed: removing
  // it while another copy waits to open it would let two copies lock two
  // different files.
  static CerrojoCarpeta Abrir(const std::filesystem::path& carpeta);
  // Opens it and takes the copy lock at once (TomarCopia).
  static CerrojoCarpeta Tomar(const std::filesystem::path& carpeta);

  CerrojoCarpeta(CerrojoCarpeta&& otro) noexcept;
  CerrojoCarpeta& operator=(CerrojoCarpeta&& otro) noexcept;
  CerrojoCarpeta(const CerrojoCarpeta&) = delete;
  CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;
  ~CerrojoCarpeta();

  Motivo Estado() const { return fd_ >= 0 ? Motivo::Abierto : Motivo::SinAcceso; }
  // What went wrong opening the file, for the operator ("" when open).
  const std::string& Detalle() const { return detalle_; }

  // The copy lock, exclusively when nobody else holds it, else shared when
  // every holder shares it. Never waits.
  Copia TomarCopia();
  // From exclusive to shared, in one step: other copies may start now.
  bool CompartirCopia();
  // The copy lock is held (either way).
  bool Tomado() const { return copia_ != Copia::Ocupada && fd_ >= 0; }
  bool Sola() const { return Tomado() && copia_ == Copia::Sola; }

  // The session lock. Never waits: false while another copy holds it.
  bool TomarSesion();
  void SoltarSesion();
  bool SesionTomada() const { return sesion_; }

  // Gives every lock back and closes the file (the exit routine's "close
  // all files").
  void Soltar();

 private:
  CerrojoCarpeta(int fd, std::string detalle) : fd_(fd), detalle_(std::move(detalle)) {}
  int fd_ = -1;
  std::string detalle_;
  Copia copia_ = Copia::Ocupada;
  bool sesion_ = false;
};

// The daily-files lock (byte 2 of the same file): held by whoever appends
// to the daily files (a session's capture) or rewrites them (a correction
// save), for as long as that takes, by every copy that shares the folder.
// A save that rewrites a file while a session appends to it would
// otherwise drop the lines appended between its read and its rename.
class CerrojoDiarios {
 public:
  // Takes the lock of `carpeta`. When another holds it, `esperando` is
  // told once (so the caller can say so) and the call waits until it is
  // given back: a holder only keeps it while it writes files. Without
  // access to the lock file nothing is held and the caller goes on.
  explicit CerrojoDiarios(const std::filesystem::path& carpeta, const std::function<void()>& esperando = {});
  ~CerrojoDiarios();
  CerrojoDiarios(const CerrojoDiarios&) = delete;
  CerrojoDiarios& operator=(const CerrojoDiarios&) = delete;

  bool Tomado() const { return tomado_; }
  // Another holder was waited for.
  bool Espero() const { return espero_; }

 private:
  int fd_ = -1;
  bool tomado_ = false;
  bool espero_ = false;
};

}  // namespace vw
