#include "parameters/memory_editor.h"

#include "link/memory.h"
#include "parameters/technician_commands.h"
#include "platform/cp1252.h"
#include "platform/hex_digits.h"
#include "platform/runtime.h"

namespace vw {

std::optional<std::string> EditorMemoria::NormalizarPagina(std::string_view entrada) {
  const std::string p = UCase(Right("00" + Trim(entrada), 2));
  if (ByteDeHex(p, 0) < 0) return std::nullopt;
  return p;
}

int64_t EditorMemoria::Inicio() const { return static_cast<int64_t>(ByteDeHex(pagina_, 0)) * 256; }

void EditorMemoria::Siguiente() { pagina_ = Right("0" + Hex((ByteDeHex(pagina_, 0) + 1) % 256), 2); }
void EditorMemoria::Anterior() { pagina_ = Right("0" + Hex((ByteDeHex(pagina_, 0) + 255) % 256), 2); }

int64_t EditorMemoria::Direccion(int fila, int columna) const { return Inicio() + (fila - 1) * 16 + (columna - 1); }

std::string EditorMemoria::RotuloFila(int fila) const { return pagina_ + Hex(fila - 1) + "x"; }

void EditorMemoria::FijarReloj(const RelojEnMano& reloj) {
  const bool otro = !MismoReloj(reloj, reloj_);
  reloj_ = reloj;
  if (otro) valores_ = {};
}

const EditorMemoria::Tecleados* EditorMemoria::TecleadosDelReloj() const {
  const auto t = tecleados_.find(ClaveReloj(reloj_));
  return t == tecleados_.end() ? nullptr : &t->second;
}

bool EditorMemoria::HayCambios() const {
  const Tecleados* t = TecleadosDelReloj();
  return t != nullptr && !t->empty();
}

bool EditorMemoria::Marcada(int fila, int columna) const {
  const Tecleados* t = TecleadosDelReloj();
  return t != nullptr && t->count(Direccion(fila, columna)) > 0;
}

std::string EditorMemoria::DigitosCelda(int fila, int columna) const {
  if (const Tecleados* t = TecleadosDelReloj())
    if (auto d = t->find(Direccion(fila, columna)); d != t->end()) return d->second;
  return Right("0" + Hex(valores_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna - 1)]), 2);
}

std::string EditorMemoria::Celda(int fila, int columna) const {
  const int v = valores_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna - 1)];
  switch (vista_) {
    case VistaMemoria::Hex:
      return DigitosCelda(fila, columna);
    case VistaMemoria::Decimal:
      return std::to_string(v);
    case VistaMemoria::Caracteres:
      return std::string(1, static_cast<char>(v));
  }
  return {};
}

void EditorMemoria::FijarFila(int fila, std::string_view hex32) {
  for (int c = 0; c < 16; ++c) {
    const int b = ByteDeHex(hex32, static_cast<size_t>(2 * c));
    valores_[static_cast<size_t>(fila - 1)][static_cast<size_t>(c)] = b < 0 ? 0 : b;
  }
}

void EditorMemoria::Teclear(int fila, int columna, std::string_view dosDigitos) {
  tecleados_[ClaveReloj(reloj_)][Direccion(fila, columna)] = UCase(dosDigitos);
}

void EditorMemoria::Guardado(int64_t direccion) {
  const auto del = tecleados_.find(ClaveReloj(reloj_));
  if (del == tecleados_.end()) return;
  const auto t = del->second.find(direccion);
  if (t == del->second.end()) return;
  const int64_t desplazamiento = direccion - Inicio();
  if (desplazamiento >= 0 && desplazamiento < 256)
    valores_[static_cast<size_t>(desplazamiento / 16)][static_cast<size_t>(desplazamiento % 16)] = ByteDeHex(t->second, 0);
  del->second.erase(t);
  if (del->second.empty()) tecleados_.erase(del);
}

std::vector<std::string> EditorMemoria::ComandosGuardar() const {
  std::vector<std::string> c;
  if (const Tecleados* t = TecleadosDelReloj())
    for (const auto& [direccion, digitos] : *t) c.push_back("W" + DireccionHex16(direccion) + digitos);
  return c;
}

EditorMemoria::Cursor EditorMemoria::Mover(Cursor c, int direccion) {
  switch (direccion) {
    case 1:
      if (++c.columna > 16) {
        c.columna = 1;
        c.fila = c.fila % 16 + 1;
      }
      break;
    case 2:
      c.fila = c.fila % 16 + 1;
      break;
    case -1:
      if (--c.columna < 1) {
        c.columna = 16;
        c.fila = c.fila == 1 ? 16 : c.fila - 1;
      }
      break;
    case -2:
      c.fila = c.fila == 1 ? 16 : c.fila - 1;
      break;
    default:
      break;
  }
  c.digito = direccion == -1 ? 1 : 0;
  return c;
}

EditorMemoria::Cursor EditorMemoria::Pulsar(Cursor c, Flecha f) {
  switch (f) {
    case Flecha::Derecha:
      if (c.digito == 0) {
        c.digito = 1;
        return c;
      }
      return Mover(c, 1);
    case Flecha::Izquierda:
      if (c.digito == 1) {
        c.digito = 0;
        return c;
      }
      return Mover(c, -1);
    case Flecha::Arriba:
      return Mover(c, -2);
    case Flecha::Abajo:
      return Mover(c, 2);
  }
  return c;
}

EditorMemoria::Cursor EditorMemoria::TeclearDigito(Cursor c, char digito) {
  if (ValorDigitoHex(digito) < 0) return c;
  std::string celda = DigitosCelda(c.fila, c.columna);
  celda[static_cast<size_t>(c.digito == 1 ? 1 : 0)] = digito;
  Teclear(c.fila, c.columna, celda);
  if (c.digito == 1) return Mover(c, 1);
  c.digito = 1;
  return c;
}

ResultadoEnlace CargarPagina(Enlace& e, const RelojEnMano& reloj, EditorMemoria& editor,
                             const Cancelacion& cancelar) {
  editor.FijarReloj(reloj);
  ResultadoEnlace r = AsegurarReloj(e, reloj, cancelar);
  if (!r) return r;
  for (int fila = 1; fila <= 16; ++fila) {
    r = LeerBloque(e, reloj.indice, editor.Inicio() + (fila - 1) * 16, cancelar);
    if (!r) return r;
    editor.FijarFila(fila, r.datos);
  }
  return r;
}

ResultadoEnlace GuardarCambios(Enlace& e, EditorMemoria& editor, const Cancelacion& cancelar) {
  const RelojEnMano reloj = editor.Reloj();
  if (!editor.HayCambios()) return Logrado(reloj.indice, "");
  ResultadoEnlace r = AsegurarReloj(e, reloj, cancelar);
  if (!r) return r;
  for (const std::string& comando : editor.ComandosGuardar()) {
    r = EnviarAlReloj(e, reloj, comando, cancelar);
    if (!r) return r;
    editor.Guardado(static_cast<int64_t>(Val("&H" + comando.substr(1, 4))) & 0xFFFF);
  }
  return r;
}

}  // namespace vw
