// Loaded into the program by the kill suite (LD_PRELOAD): stops it with
// SIGKILL at a chosen point of a save, which an outside kill can only hit by
// chance. The point is a rename, the step that puts a rewritten file in
// place:
//
//   VORNWIN_PARAR_EN=NAME:N            right after the N-th rename onto a
//                                      file named NAME
//   VORNWIN_PARAR_EN=NAME:N:siguiente  right before the rename that follows
//                                      it (whatever file it is)
//
// Without the variable every rename goes as it would.
#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Punto {
  std::string nombre;
  int vez = 0;
  bool siguiente = false;
};

Punto* LeerPunto() {
  const char* v = std::getenv("VORNWIN_PARAR_EN");
  if (v == nullptr) return nullptr;
  const std::string t = v;
  const size_t a = t.find(':');
  if (a == std::string::npos || a == 0) return nullptr;
  const size_t b = t.find(':', a + 1);
  static Punto p;
  p.nombre = t.substr(0, a);
  p.vez = std::atoi(t.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1).c_str());
  p.siguiente = b != std::string::npos && t.substr(b + 1) == "siguiente";
  return p.vez > 0 ? &p : nullptr;
}

bool EsElNombre(const char* ruta, const std::string& nombre) {
  const char* barra = std::strrchr(ruta, '/');
  return nombre == (barra == nullptr ? ruta : barra + 1);
}

}  // namespace

extern "C" int rename(const char* de, const char* a) {
  using Renombrar = int (*)(const char*, const char*);
  static const Renombrar real = reinterpret_cast<Renombrar>(dlsym(RTLD_NEXT, "rename"));
  static Punto* const punto = LeerPunto();
  static int vistos = 0;
  static bool armado = false;
  if (armado) ::raise(SIGKILL);
  const int r = real(de, a);
  if (punto != nullptr && r == 0 && EsElNombre(a, punto->nombre) && ++vistos == punto->vez) {
    if (!punto->siguiente) ::raise(SIGKILL);
    armado = true;
  }
  return r;
}
