/*
 * Edits the price titles in a working copy of ten rows, filas_. Preparar fills it from the
 * settings before any edit; TomarTitulo and Eliminar change it and go through Compactar, which
 * keeps the used rows together from row 1; Aplicar copies the titles back. The number of titles
 * does not wait for Aplicar: Compactar writes it to the settings at once, and both title lists
 * take their length from it.
 */
#include "canteen/price_titles.h"

#include <algorithm>

#include "canteen/canteen_texts.h"
#include "core/wait_questions.h"

namespace vw {

namespace tc = textos_comedor;

PanelTitulos::PanelTitulos(ValoresAjustes& ajustes, const TablaTextos& textos, Dialogos& dialogos)
    : ajustes_(ajustes), textos_(textos), dialogos_(dialogos) {}

std::string PanelTitulos::Etiqueta(int fila) const {
  return textos_[tc::kPrecio] + " " + std::to_string(fila);
}

void PanelTitulos::Preparar() {
  ajustes_.CantTitulosComedor = std::clamp(ajustes_.CantTitulosComedor, 0, kNivelesPrecio);
  if (ajustes_.CantTitulosComedor == 0) ajustes_.CantTitulosComedor = 1;
  filas_ = {};
  for (int i = 1; i <= ajustes_.CantTitulosComedor; ++i) {
    auto& f = filas_[static_cast<size_t>(i)];
    f.etiqueta = Etiqueta(i);
    // A label standing in for an empty title is a real title from here on: Aplicar stores it.
    f.titulo = ajustes_.TitulosComedor[i].empty() ? f.etiqueta : ajustes_.TitulosComedor[i];
  }
  modificado_ = false;
}

// Titles "A", "", "C" become rows 1 "A" and 2 "C" with a count of 2; the labels are rebuilt, so
// they follow the row and not the title.
void PanelTitulos::Compactar() {
  std::vector<std::string> titulos;
  for (int i = 1; i <= kNivelesPrecio; ++i)
    if (!filas_[static_cast<size_t>(i)].titulo.empty())
      titulos.push_back(filas_[static_cast<size_t>(i)].titulo);
  ajustes_.CantTitulosComedor = static_cast<int>(titulos.size());
  filas_ = {};
  for (size_t i = 0; i < titulos.size(); ++i) {
    filas_[i + 1].etiqueta = Etiqueta(static_cast<int>(i + 1));
    filas_[i + 1].titulo = titulos[i];
  }
}

void PanelTitulos::TomarTitulo(int fila, const std::string& texto) {
  if (fila < 1 || fila > kNivelesPrecio) return;
  auto& f = filas_[static_cast<size_t>(fila)];
  f.titulo = texto;
  if (texto.empty()) {
    Eliminar(fila);
  } else if (f.etiqueta.empty()) {
    f.etiqueta = Etiqueta(fila);
  }
  modificado_ = true;
  Compactar();
}

void PanelTitulos::Eliminar(int fila) {
  if (fila < 1 || fila > kNivelesPrecio) return;
  for (int i = fila; i < kNivelesPrecio; ++i)
    filas_[static_cast<size_t>(i)].titulo = filas_[static_cast<size_t>(i + 1)].titulo;
  // The loop stops at row 9, so without this the last title would stay in row 10 as well.
  filas_[kNivelesPrecio] = {};
  Compactar();
  modificado_ = true;
}

// Reserves nothing: the row gets its label when TomarTitulo gives it a text, and until then the
// same row is offered again.
std::optional<int> PanelTitulos::FilaParaAgregar() {
  for (int i = 1; i <= kNivelesPrecio; ++i)
    if (filas_[static_cast<size_t>(i)].etiqueta.empty()) return i;
  dialogos_.MsgBox(textos_[tc::kNoMasColumnas]);
  return std::nullopt;
}

void PanelTitulos::Aplicar() {
  // All ten are written, so titles stored beyond the packed rows are emptied.
  for (int i = 1; i <= kNivelesPrecio; ++i)
    ajustes_.TitulosComedor.Fijar(i, filas_[static_cast<size_t>(i)].titulo);
  modificado_ = false;
}

void PanelTitulos::Cancelar(std::function<void(CierrePanel)> hecho) {
  if (!modificado_) return hecho(CierrePanel::Oculto);
  Consultar(dialogos_, Mensaje{textos_[tc::kDatosCambiados], "", Botones::YesNoCancel, Icono::Pregunta},
            vida_.Mientras([this, hecho](Respuesta r) {
              if (r == Respuesta::Cancel) return hecho(CierrePanel::Abierto);
              if (r == Respuesta::Yes) Aplicar();
              hecho(CierrePanel::Oculto);
            }));
}

std::vector<std::string> PanelTitulos::TitulosEnUso() const {
  std::vector<std::string> t;
  for (int i = 1; i <= std::clamp(ajustes_.CantTitulosComedor, 0, kNivelesPrecio); ++i)
    t.push_back(ajustes_.TitulosComedor[i]);
  return t;
}

std::vector<std::string> PanelTitulos::TitulosDelPanel() const {
  std::vector<std::string> t;
  for (int i = 1; i <= std::clamp(ajustes_.CantTitulosComedor, 0, kNivelesPrecio); ++i)
    t.push_back(filas_[static_cast<size_t>(i)].titulo);
  return t;
}

}  // namespace vw
