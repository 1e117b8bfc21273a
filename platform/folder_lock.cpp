#include "platform/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vw {
namespace {

constexpr off_t kByteCopia = 0;
constexpr off_t kByteSesion = 1;
constexpr off_t kByteDiarios = 2;

// One byte of the file, locked (or unlocked) without waiting unless
// `esperar` says to wait while another holds it. The lock
// belongs to the open file description, so converting it from exclusive to
// shared is one step, and it conflicts with another open of the same file
// in this very process as with another process.
bool Bloquear(int fd, off_t byte, short tipo, bool esperar = false) {
  struct flock b {};
  b.l_type = tipo;
  b.l_whence = SEEK_SET;
  b.l_start = byte;
  b.l_len = 1;
  int r = 0;
  do {
    r = ::fcntl(fd, esperar ? F_OFD_SETLKW : F_OFD_SETLK, &b);
  } while (r != 0 && errno == EINTR);
  return r == 0;
}

}  // namespace

CerrojoCarpeta CerrojoCarpeta::Abrir(const std::filesystem::path& carpeta) {
  const std::filesystem::path archivo = carpeta / std::string(kArchivoCerrojo);
  // Close-on-exec: a program the operator runs from VornWin (a dependent
  // program left running) must not inherit the locks and keep the folder
  // locked after VornWin has ended.
  int fd = -1;
  do {
    fd = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return CerrojoCarpeta(-1, archivo.string() + ": " + std::strerror(errno));
  return CerrojoCarpeta(fd, "");
}

CerrojoCarpeta CerrojoCarpeta::Tomar(const std::filesystem::path& carpeta) {
  CerrojoCarpeta c = Abrir(carpeta);
  c.TomarCopia();
  return c;
}

CerrojoCarpeta::CerrojoCarpeta(CerrojoCarpeta&& otro) noexcept
    : fd_(otro.fd_), detalle_(std::move(otro.detalle_)), copia_(otro.copia_), sesion_(otro.sesion_) {
  otro.fd_ = -1;
  otro.copia_ = Copia::Ocupada;
  otro.sesion_ = false;
}

CerrojoCarpeta& CerrojoCarpeta::operator=(CerrojoCarpeta&& otro) noexcept {
  if (this != &otro) {
    Soltar();
    fd_ = otro.fd_;
    detalle_ = std::move(otro.detalle_);
    copia_ = otro.copia_;
    sesion_ = otro.sesion_;
    otro.fd_ = -1;
    otro.copia_ = Copia::Ocupada;
    otro.sesion_ = false;
  }
  return *this;
}

CerrojoCarpeta::~CerrojoCarpeta() { Soltar(); }

CerrojoCarpeta::Copia CerrojoCarpeta::TomarCopia() {
  if (fd_ < 0) return Copia::Ocupada;
  if (Bloquear(fd_, kByteCopia, F_WRLCK)) copia_ = Copia::Sola;
  else if (Bloquear(fd_, kByteCopia, F_RDLCK)) copia_ = Copia::Compartida;
  else copia_ = Copia::Ocupada;
  return copia_;
}

bool CerrojoCarpeta::CompartirCopia() {
  if (!Tomado()) return false;
  if (copia_ == Copia::Compartida) return true;
  if (!Bloquear(fd_, kByteCopia, F_RDLCK)) return false;
  copia_ = Copia::Compartida;
  return true;
}

bool CerrojoCarpeta::TomarSesion() {
  if (fd_ < 0) return false;
  if (sesion_) return true;
  sesion_ = Bloquear(fd_, kByteSesion, F_WRLCK);
  return sesion_;
}

void CerrojoCarpeta::SoltarSesion() {
  if (!sesion_) return;
  Bloquear(fd_, kByteSesion, F_UNLCK);
  sesion_ = false;
}

void CerrojoCarpeta::Soltar() {
  if (fd_ >= 0) ::close(fd_);  // closing the description gives back both bytes
  fd_ = -1;
  copia_ = Copia::Ocupada;
  sesion_ = false;
}

CerrojoDiarios::CerrojoDiarios(const std::filesystem::path& carpeta, const std::function<void()>& esperando) {
  const std::filesystem::path archivo = carpeta / std::string(kArchivoCerrojo);
  do {
    fd_ = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) return;
  if (Bloquear(fd_, kByteDiarios, F_WRLCK)) {
    tomado_ = true;
    return;
  }
  espero_ = true;
  if (esperando) esperando();
  tomado_ = Bloquear(fd_, kByteDiarios, F_WRLCK, true);
}

CerrojoDiarios::~CerrojoDiarios() {
  // Closing the file gives its locks back.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vw
