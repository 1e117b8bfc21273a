#pragma once
// What the attendance tests share: schedules built through the master
// data's own record, a program folder with daily files, one employee.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "masterdata/master_data.h"
#include "masterdata/work_schedule.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "reports/daily_index.h"
#include "reports/period.h"
#include "reports/processing.h"

namespace vw::prueba {

inline constexpr std::string_view kACU = "ACU\\";

// A schedule from its weekday slots ("0800120013001700", Monday first; ""
// for a day without one), daily maximums ("0200"), tolerances and module.
struct Horario {
  std::string codigo = "H1";
  std::array<std::string, 7> franjas{};
  std::array<std::string, 7> maximos{};
  std::string tarde, anticipada, excedente;  // minutes
  std::string modulo = "0030", minimo = "0030";

  std::string Registro() const {
    PantallaHorario p;
    p.DescriHorario = "Prueba";
    p.CodeHorario = codigo;
    for (size_t d = 0; d < 7; ++d) {
      const std::string f = franjas[d] + std::string(16, ' ');
      for (size_t i = 0; i < 8; ++i) p.Horafich[d * 8 + i] = f.substr(2 * i, 2);
      const std::string m = maximos[d] + std::string(4, ' ');
      p.ExtraFich[d * 8 + 6] = m.substr(0, 2);
      p.ExtraFich[d * 8 + 7] = m.substr(2, 2);
    }
    p.Tole = {tarde, anticipada, excedente};
    p.ExtraTole = {modulo.substr(0, 2), modulo.substr(2, 2), minimo.substr(0, 2), minimo.substr(2, 2)};
    return GuardeHorario(p);
  }
};

// The same slot on every weekday.
inline Horario TodosLosDias(std::string_view franja) {
  Horario h;
  h.franjas.fill(std::string(franja));
  return h;
}

// The text table in Spanish.
inline TablaTextos Espanol() {
  TablaTextos t;
  CargarTextosFijos(t);
  CargarEspanol(t);
  return t;
}

inline int64_t Dia(int dia, int mes, int anio) { return NumeroDia(anio, mes, dia); }

// A daily line of card `tarjeta` as the punch-file writer leaves it.
inline std::string Linea(std::string_view tarjeta, std::string_view fecha, std::string_view hora,
                         std::string_view reloj = "00001", std::string_view codigo = "20") {
  std::string t(tarjeta);
  if (t.size() < 10) t.insert(0, 10 - t.size(), '0');
  return t + " " + std::string(fecha) + " " + std::string(hora) + " " + std::string(reloj) + " " + std::string(codigo);
}

struct Oficina {
  EntornoPrueba p;
  DatosMaestros maestros;

  Oficina() { maestros.feriados.clear(); }

  void Empleado(std::string_view nombre, std::string_view tarjeta, const Horario& h) {
    maestros.legajos.Agregar(Legajo{std::string(nombre), "7", std::string(tarjeta), h.codigo});
    maestros.legajos.Ordenar();
    for (auto& e : maestros.horarios.entradas)
      if (e.empty() || CodigoHorario(e) == h.codigo) {
        e = h.Registro();
        break;
      }
  }
  void Feriado(std::string_view fecha, std::string_view motivo) {
    maestros.feriados.push_back({std::string(fecha), std::string(fecha), std::string(motivo)});
  }

  std::string Nombre(int64_t dia) const { return "MN" + FechaArchivo(dia) + ".ACU"; }
  void Diario(int64_t dia, const std::vector<std::string>& lineas) const {
    std::filesystem::create_directories(p.temporal.Ruta() / "ACU");
    ASSERT_TRUE(EscribirLineas(p.temporal.Ruta() / "ACU" / Nombre(dia), lineas));
  }
  std::vector<std::string> Lineas(int64_t dia) const {
    return LeerLineas(p.temporal.Ruta() / "ACU" / Nombre(dia)).value_or(std::vector<std::string>{});
  }
  bool Existe(int64_t dia) const { return std::filesystem::exists(p.temporal.Ruta() / "ACU" / Nombre(dia)); }

  Planilla Procesar(std::string_view tarjeta, Periodo periodo, OpcionesPlanilla opciones = {}) const {
    LecturaDiarios lectura(p.entorno, std::string(kACU));
    const int fila = maestros.legajos.BuscarTarjeta(tarjeta);
    return ProcesarEmpleado(maestros.legajos[fila], periodo, maestros, opciones, lectura);
  }
};

// The times a row shows, column by column up to its last punch.
inline std::vector<std::string> Horas(const Planilla& p, int fila) {
  std::vector<std::string> v;
  for (int c = 1; c <= kFichadasPorDia; ++c) v.push_back(p.Texto(fila, c));
  while (!v.empty() && v.back().empty()) v.pop_back();
  return v;
}

}  // namespace vw::prueba
