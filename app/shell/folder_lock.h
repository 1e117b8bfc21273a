#pragma once
// The lock that keeps two copies of the program from working in the same
// program folder at once. The marker "VWActive" only tells the operator
// since when another copy may be running, and it stays behind when a copy
// is killed; this lock is held by the running process itself (an advisory
// lock on a file beside the marker) and disappears with it, so it cannot go
// stale and cannot be overlooked.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

inline constexpr std::string_view kArchivoCerrojo = "VornWin.lock";

class CerrojoCarpeta {
 public:
  enum class Motivo { Tomado, OtraCopia, SinAcceso };

  // Takes the lock of `carpeta` (the folder must exist). The lock file is
  // created when missing and never removed: removing it while another copy
  // waits to open it would let two copies hold two different files.
  static CerrojoCarpeta Tomar(const std::filesystem::path& carpeta);

  CerrojoCarpeta(CerrojoCarpeta&& otro) noexcept;
  CerrojoCarpeta& operator=(CerrojoCarpeta&& otro) noexcept;
  CerrojoCarpeta(const CerrojoCarpeta&) = delete;
  CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;
  ~CerrojoCarpeta();

  bool Tomado() const { return motivo_ == Motivo::Tomado; }
  Motivo Estado() const { return motivo_; }
  // What went wrong, for the operator ("" when taken).
  const std::string& Detalle() const { return detalle_; }
  // Gives the lock back (the exit routine's "close all files").
  void Soltar();

 private:
  CerrojoCarpeta(int fd, Motivo motivo, std::string detalle)
      : fd_(fd), motivo_(motivo), detalle_(std::move(detalle)) {}
  int fd_ = -1;
  Motivo motivo_ = Motivo::SinAcceso;
  std::string detalle_;
};

}  // namespace vw
