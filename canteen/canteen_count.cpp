#include "canteen/canteen_count.h"

#include <system_error>
#include <unordered_map>

#include "masterdata/legajo.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/daily_files.h"
#include "punches/daily_line.h"

namespace vw {
namespace {

// Where one line goes: its card, clock field, menu code (the punch code)
// and quantity: the two characters right after the code when the first of
// them is not a blank, else 1. The date and time play no part.
struct CamposComedor {
  std::string_view tarjeta;
  std::string_view reloj;
  std::string_view menu;
  int64_t cantidad = 1;
};

bool LeerCampos(std::string_view linea, CamposComedor& c) {
  const LineaDiaria l = LeerLineaDiaria(linea);
  c.reloj = RelojDe(linea, l);
  // A line too short to hold a clock field is no canteen line.
  if (c.reloj.size() < 5) return false;
  c.tarjeta = linea.substr(0, l.inicioRegistro > 0 ? l.inicioRegistro - 1 : 0);
  c.menu = CodigoDe(linea, l);
  c.cantidad = 1;
  const std::string_view sufijo = SufijoDe(linea, l);
  if (!sufijo.empty() && sufijo[0] != ' ') c.cantidad = static_cast<int64_t>(Fix(Val(sufijo.substr(0, 2))));
  return true;
}

// Whether a clock field names one of the canteen clocks.
bool EsLector(std::string_view reloj, const std::vector<std::string>& lectores) {
  for (const std::string& s : lectores)
    if (MismoReloj(reloj, s)) return true;
  return false;
}

// Menus by the value of their code; the first of several with one value wins.
std::unordered_map<double, size_t> MenusPorValor(const std::vector<MenuPlanilla>& menus) {
  std::unordered_map<double, size_t> indice;
  for (size_t i = 0; i < menus.size(); ++i) indice.emplace(Val(menus[i].codigo), i);
  return indice;
}

void Vaciar(PlanillaComedor& p) {
  for (auto& f : p.filas) {
    for (auto& c : f.cantidades) c.reset();
    for (auto& i : f.importes) i.reset();
  }
}

}  // namespace

std::string PrefijoConteo(int leerDiariosAsistencia) {
  return std::string(leerDiariosAsistencia != 0 ? kPrefijoAsistencia : kPrefijoComedor);
}

ResultadoConteo ContarConsumos(const Entorno& entorno, const PedidoConteo& pedido, PlanillaComedor& p,
                               const std::function<void(int, int)>& avance) {
  ResultadoConteo r;
  if (p.disposicion == DisposicionComedor::Ninguna) return r;
  Vaciar(p);

  const bool porEmpleado = p.disposicion == DisposicionComedor::PorEmpleado;
  const auto menus = MenusPorValor(p.menus);
  // Employees by card, as the master data match cards: the first row from
  // the top with a card of the same value.
  std::unordered_map<std::string, size_t> empleados;
  FilaPlanilla* otros = nullptr;
  FilaPlanilla* noDeclarados = nullptr;
  std::vector<FilaPlanilla*> filaMenu;
  for (size_t i = 0; i < p.filas.size(); ++i) {
    auto& f = p.filas[i];
    if (f.tipo == TipoFila::Empleado) {
      empleados.emplace(ClaveTarjeta(f.textos[2]), i);
    } else if (f.tipo == TipoFila::Otros) {
      otros = &f;
    } else if (f.tipo == TipoFila::NoDeclarados) {
      noDeclarados = &f;
    } else if (f.tipo == TipoFila::Menu) {
      filaMenu.push_back(&f);
    }
  }

  auto sumar = [](std::optional<int64_t>& celda, int64_t q) { celda = celda.value_or(0) + q; };

  const int total = DiasDelPeriodo(pedido.periodo);
  for (int d = 0; d < total; ++d) {
    const FechaHora dia = SumarDias(pedido.periodo.desde, d);
    const auto archivo = ArchivoDiario(entorno, pedido.directorioACU, pedido.prefijo, Format(dia, "yyMMdd"));
    std::error_code ec;
    if (std::filesystem::exists(archivo, ec)) {
      const auto contenido = LeerArchivo(archivo);
      if (!contenido) {
        r.diariosIlegibles.push_back(archivo.filename().string());
      } else {
        for (const std::string& linea : PartirLineas(*contenido)) {
          CamposComedor c;
          if (!LeerCampos(linea, c) || !EsLector(c.reloj, pedido.lectores)) continue;
          ++r.lineasComedor;
          const auto menu = menus.find(Val(c.menu));
          const bool menuHallado = menu != menus.end();
          if (!porEmpleado) {
            sumar(menuHallado ? filaMenu[menu->second]->cantidades[0] : noDeclarados->cantidades[0],
                  c.cantidad);
            continue;
          }
          const auto empleado = empleados.find(ClaveTarjeta(c.tarjeta));
          if (empleado == empleados.end()) {
            r.comensalDesconocido.push_back(linea);
            if (menuHallado) sumar(otros->cantidades[menu->second], c.cantidad);
          } else if (!menuHallado) {
            r.menuDesconocido.push_back(linea);
          } else {
            sumar(p.filas[empleado->second].cantidades[menu->second], c.cantidad);
          }
        }
      }
    }
    ++r.dias;
    if (avance) avance(d + 1, total);
  }
  ValorarPlanilla(p);
  p.procesada = true;
  return r;
}

}  // namespace vw
