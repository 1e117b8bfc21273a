#pragma once
// What start-up, the session and shut-down ask of subsystems that live
// elsewhere: the scheduler, the dependent programs, the failures-log
// window, the on-screen clock, the device link and the sessions. Each is a
// small interface; the program connects the real ones
// (program/application.cpp).
// The "Ninguno" implementations do nothing (there is nothing scheduled,
// nothing registered, no line open, no session): they are what a test of start-up or
// shut-down gets for the subsystems it does not look at.
#include <string_view>

namespace vw {

class Planificador {
 public:
  virtual ~Planificador() = default;
  // Next scheduled communication and its group; enables the menus the
  // schedule needs.
  virtual void CalcularProximaCaptura() = 0;
  // A scheduled communication exists (the exit then warns it will not run).
  virtual bool HayCapturasProgramadas() const = 0;
};

// The six moments at which dependent programs run. The value is the text
// slot of the trigger's name; an entry names its trigger by that text in
// the language current when it was made, and is matched by meaning.
enum class Disparador {
  AlEjecutarse = 2011,     // program start
  AlSalir = 2012,          // program exit
  PrevioCada = 2013,       // before each clock's communication
  PosteriorCada = 2014,    // after each clock's communication
  PrevioSesion = 2015,     // at the start of every pass of a session
  PosteriorSesion = 2016,  // at the end of a session without failed clocks
};

class ProgramasDependientes {
 public:
  virtual ~ProgramasDependientes() = default;
  // Runs the programs registered for `disparador`.
  virtual void Ejecutar(Disparador disparador) = 0;
};

class VentanaFallas {
 public:
  virtual ~VentanaFallas() = default;
  // Loads the failures-log window without showing it.
  virtual void CargarOculta() = 0;
};

class RelojEnPantalla {
 public:
  virtual ~RelojEnPantalla() = default;
  // Shows the on-screen clock minimized (the hourly clock switched on).
  virtual void MostrarMinimizado() = 0;
  // Closes the on-screen clock when it is open.
  virtual void Descargar() = 0;
};

class LineaConectada {
 public:
  virtual ~LineaConectada() = default;
  // Closes the line of the clock still connected (command "-") and forgets
  // it, so nothing is left open when the program ends.
  virtual void Cerrar() = 0;
};

class Comunicaciones {
 public:
  virtual ~Comunicaciones() = default;
  // A communication session runs: its window is up, from its countdown to
  // its end (the operator's, the schedule's or the start-up's).
  virtual bool ComunicacionEnCurso() const = 0;
};

class PlanificadorNinguno : public Planificador {
 public:
  void CalcularProximaCaptura() override {}
  bool HayCapturasProgramadas() const override { return false; }
};

class ProgramasDependientesNinguno : public ProgramasDependientes {
 public:
  void Ejecutar(Disparador) override {}
};

class VentanaFallasNinguna : public VentanaFallas {
 public:
  void CargarOculta() override {}
};

class RelojEnPantallaNinguno : public RelojEnPantalla {
 public:
  void MostrarMinimizado() override {}
  void Descargar() override {}
};

class LineaConectadaNinguna : public LineaConectada {
 public:
  void Cerrar() override {}
};

class ComunicacionesNinguna : public Comunicaciones {
 public:
  bool ComunicacionEnCurso() const override { return false; }
};

// The subsystems as start-up and shut-down reach them. The program points
// these at the real ones as they come; by default every one is the "none".
struct Subsistemas {
  Subsistemas() = default;
  Subsistemas(const Subsistemas&) = delete;
  Subsistemas& operator=(const Subsistemas&) = delete;

  Planificador* planificador = &planificadorNinguno;
  ProgramasDependientes* dependientes = &dependientesNinguno;
  VentanaFallas* fallas = &fallasNinguna;
  RelojEnPantalla* relojPantalla = &relojNinguno;
  LineaConectada* linea = &lineaNinguna;
  Comunicaciones* comunicaciones = &comunicacionesNinguna;

 private:
  PlanificadorNinguno planificadorNinguno;
  ProgramasDependientesNinguno dependientesNinguno;
  VentanaFallasNinguna fallasNinguna;
  RelojEnPantallaNinguno relojNinguno;
  LineaConectadaNinguna lineaNinguna;
  ComunicacionesNinguna comunicacionesNinguna;
};

}  // namespace vw
