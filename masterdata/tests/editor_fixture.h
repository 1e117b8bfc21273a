#pragma once
// The editors' logic over a temporary program folder, Spanish texts and
// scripted answers to their questions.
#include <string>
#include <vector>

#include "masterdata/editing.h"
#include "platform/testing/command_end.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {

struct Edicion {
  EntornoPrueba p;
  TablaTextos textos;
  DatosMaestros datos;
  EdicionMaestros e{datos, p.dialogos, textos, kIdiomaEspanol, p.entorno.carpeta};
  Vigencia vida;  // the window's that asks

  Edicion() {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
  }
  // Answers of the input boxes in order; nullopt is Cancel.
  void Textos(std::vector<std::optional<std::string>> t) {
    for (auto& x : t) p.dialogos.textos.push_back(std::move(x));
  }
  void Respuestas(std::vector<Respuesta> r) {
    for (auto x : r) p.dialogos.respuestas.push_back(x);
  }
  std::vector<std::string> Preguntas() const {
    std::vector<std::string> v;
    for (const auto& q : p.dialogos.preguntas) v.push_back(q.texto);
    return v;
  }
};

}  // namespace vw
