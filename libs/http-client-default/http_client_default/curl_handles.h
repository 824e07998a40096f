// Owning handles of libcurl's objects: each releases its object with libcurl's own call when it
// goes, so no path of the transfer code frees one by hand.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace http_client_default {

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;

}  // namespace http_client_default
