#pragma once
// A main window that records what start-up, activation and exit ask of it.
#include <string>
#include <vector>

#include "core/settings_file.h"
#include "app/shell/main_window_view.h"

namespace vw {

class VistaGrabada : public VistaInstalar {
 public:
  std::vector<std::string> llamadas;
  EstadoMenus menus;
  int supervisor = -1;  // -1 untouched, 0 disabled, 1 enabled
  int relojes = -1;
  // What the other windows answer when the exit closes them.
  bool ventanasCerradas = true;

  void TraducirInstalar() override { llamadas.push_back("TraducirInstalar"); }
  void Mostrar() override { llamadas.push_back("Mostrar"); }
  void MostrarModoDemo() override { llamadas.push_back("ModoDemo"); }
  void Minimizar() override { llamadas.push_back("Minimizar"); }
  void PintarFondo() override { llamadas.push_back("PintarFondo"); }
  void AplicarEstadoMenus(const EstadoMenus& e) override { menus = e; }
  void HabilitarMenusSupervisor(bool h) override { supervisor = h ? 1 : 0; }
  void HabilitarMenusRelojes(bool h) override { relojes = h ? 1 : 0; }
  // Left out of the list, so whole-list comparisons do not depend on it.
  void MensajesEstadoCambiados() override {}
  void Comunicar() override { llamadas.push_back("Comunicar"); }
  void IniciarTemporizadores() override { llamadas.push_back("Temporizadores"); }
  bool CerrarOtrasVentanas() override {
    llamadas.push_back("CerrarOtrasVentanas");
    return ventanasCerradas;
  }
  void Terminar() override { llamadas.push_back("Terminar"); }

  // Looks for an exact name anywhere in the list; order and repeats need the list itself.
  bool Llamo(const std::string& que) const {
    for (const auto& l : llamadas)
      if (l == que) return true;
    return false;
  }
};

class SelectorFijo : public SelectorIdioma {
 public:
  explicit SelectorFijo(int idioma) : idioma_(idioma) {}
  int preguntas = 0;
  int ElegirIdioma() override {
    // Counted so that a test can prove nobody was asked.
    ++preguntas;
    return idioma_;
  }

 private:
  int idioma_;
};

}  // namespace vw
