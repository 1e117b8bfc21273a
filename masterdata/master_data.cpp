#include "masterdata/master_data.h"

namespace vw {
namespace {

constexpr int kTextoEmpresaPorDefecto = 1293;

}  // namespace

void FilasDeEmpresas(GrillaEmpresas& filas, const ListaFija<kCantidadEmpresas>& tabla) {
  for (int i = 0; i < kCantidadEmpresas; ++i)
    filas[static_cast<size_t>(i)] = PartirEmpresa(tabla[i + 1]).value_or(Empresa{});
}

void CargarEmpresas(DatosMaestros& d, ListaFija<kCantidadEmpresas>& tabla, const TablaTextos& textos) {
  // The settings file stores a free entry as the empty entry: a fresh
  // install's first entry is that, and counts as no company at all. An
  // entry below that holds something is kept.
  if (tabla[1].empty() || tabla[1] == kEmpresaVaciaEntrada) {
    tabla.Fijar(1, textos[kTextoEmpresaPorDefecto]);
    for (int k = 2; k <= kCantidadEmpresas; ++k)
      if (tabla[k].empty()) tabla.Fijar(k, std::string(kEmpresaVaciaEntrada));
  }
  FilasDeEmpresas(d.empresas, tabla);
  const Empresa& primera = d.empresas[0];
  d.actual = EmpresaActual{primera.Nombre, primera.Linea2, primera.ArchivoLegajos};
  d.empresaMarcada = 0;
}

EstadoArchivoLegajos CargarLegajos(DatosMaestros& d, const std::filesystem::path& carpeta) {
  d.actual.EmpresaArchivoLegajos = NombreArchivoTXT(d.actual.EmpresaArchivoLegajos);
  d.estadoLegajos = LeerArchivoLegajos(carpeta, d.actual.EmpresaArchivoLegajos, d.legajos);
  return d.estadoLegajos;
}

EstadoArchivoLegajos GuardarLegajos(DatosMaestros& d, const std::filesystem::path& carpeta) {
  // The table holds only what was typed: the employees of a file that
  // could not be read are not in it.
  if (d.estadoLegajos == EstadoArchivoLegajos::Ilegible) return EstadoArchivoLegajos::Ilegible;
  d.actual.EmpresaArchivoLegajos = NombreArchivoTXT(d.actual.EmpresaArchivoLegajos);
  d.estadoLegajos = GrabarArchivoLegajos(carpeta, d.actual.EmpresaArchivoLegajos, d.legajos);
  return d.estadoLegajos;
}

EstadoArchivoLegajos ElegirEmpresa(DatosMaestros& d, int fila, const std::filesystem::path& carpeta) {
  if (fila < 0 || fila >= kCantidadEmpresas || d.empresas[static_cast<size_t>(fila)].Libre())
    return d.estadoLegajos;
  const Empresa& e = d.empresas[static_cast<size_t>(fila)];
  d.actual = EmpresaActual{e.Nombre, e.Linea2, e.ArchivoLegajos};
  d.empresaMarcada = fila;
  return CargarLegajos(d, carpeta);
}

void CargarDatosMaestros(DatosMaestros& d, ListaFija<kCantidadEmpresas>& tablaEmpresas,
                         const TablaTextos& textos, const std::filesystem::path& carpeta) {
  CargarEmpresas(d, tablaEmpresas, textos);
  CargarLegajos(d, carpeta);
  CargarHorarios(d.horarios, carpeta);
  d.feriadosIlegibles = !CargarFeriados(d.feriados, carpeta);
  CargarAnormalidades(d.anormalidades, carpeta);
  d.cargados = true;
}

const Legajo* BuscarLegajoPorTarjeta(const DatosMaestros& d, std::string_view tarjeta) {
  const int fila = d.legajos.BuscarTarjeta(tarjeta);
  return fila == 0 ? nullptr : &d.legajos[fila];
}

}  // namespace vw
